/*
 * Shows the open child frames in a list and applies the pressed button's action to the selected
 * ones. The buttons are built from a table and found again by object name. Each list item keeps
 * its frame's address, which is checked against the frames still open before use. Selection
 * changes switch buttons on and off, and closing frames fills the list anew.
 */
#include "framework/frames/WindowsDialog.h"

#include "framework/core/StandardIds.h"
#include "framework/docview/CDocument.h"
#include "framework/frames/CMDIChildWnd.h"
#include "framework/frames/CMDIFrameWnd.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace fw {
namespace {

// The name becomes the object name that Button() looks up, so it has to match the strings in the
// constructor's connections.
struct ButtonDef {
  const char* name;
  const char* text;
  bool needsSelection;
};

// clang-format off
const ButtonDef kButtons[] = {
  {"activate", "&Activate", true},      {"ok", "OK", false},
  {"save", "&Save", true},              {"close", "&Close Window(s)", true},
  {"cascade", "Casca&de", false},       {"tileHorizontally", "Tile &Horizontally", false},
  {"tileVertically", "Tile &Vertically", false}, {"minimize", "&Minimize", true},
};
// clang-format on

} // namespace

WindowsDialog::WindowsDialog(CMDIFrameWnd& frame, bool withHelp)
  : QDialog(frame.GetSafeHwnd()), m_frame(frame), m_list(new QListWidget(this))
{
  setWindowTitle(QStringLiteral("Windows"));
  setObjectName(QStringLiteral("fwWindowsDialog"));
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_list->setAccessibleName(QStringLiteral("Select window"));
  auto* buttons = new QVBoxLayout;
  for (const ButtonDef& def : kButtons) {
    auto* button = new QPushButton(QString::fromLatin1(def.text), this);
    button->setObjectName(QString::fromLatin1(def.name));
    button->setProperty("needsSelection", def.needsSelection);
    buttons->addWidget(button);
  }
  if (withHelp) {
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("help"));
    buttons->addWidget(help);
  }
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(m_list, 1);
  layout->addLayout(buttons);
  resize(460, 280);

  // Button() searches the dialog's children, so the connections have to come after the buttons are
  // made.
  connect(Button("activate"), &QPushButton::clicked, this, [this] { Activate(); });
  connect(Button("ok"), &QPushButton::clicked, this, [this] { Activate(); });
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { Activate(); });
  connect(Button("save"), &QPushButton::clicked, this, [this] { SaveSelected(); });
  connect(Button("close"), &QPushButton::clicked, this, [this] { CloseSelected(); });
  connect(Button("cascade"), &QPushButton::clicked, this, [this] { Arrange(&CMDIFrameWnd::OnWindowCascade); });
  connect(Button("tileHorizontally"), &QPushButton::clicked, this, [this] { Arrange(&CMDIFrameWnd::OnWindowTile); });
  connect(Button("tileVertically"), &QPushButton::clicked, this,
          [this] { Arrange(&CMDIFrameWnd::OnWindowTileVertically); });
  connect(Button("minimize"), &QPushButton::clicked, this, [this] { MinimizeSelected(); });
  connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  Button("ok")->setDefault(true);
  // Fill also updates the buttons itself, so their state is right even when no frame is open and
  // no selection change is signalled.
  Fill();
}

QPushButton* WindowsDialog::Button(const QString& objectName) const
{
  // Null when no button has that name, as for "help" in a dialog made without it.
  return findChild<QPushButton*>(objectName);
}

void WindowsDialog::Fill()
{
  m_list->clear();
  CMDIChildWnd* active = m_frame.MDIGetActive();
  for (CMDIChildWnd* child : m_frame.ChildFrames()) {
    auto* item = new QListWidgetItem(child->GetWindowText(), m_list);
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(child)));
    // With extended selection, making an item current also selects it, so the active window starts
    // out selected.
    if (child == active)
      m_list->setCurrentItem(item);
  }
  UpdateButtons();
}

QList<CMDIChildWnd*> WindowsDialog::Selected() const
{
  QList<CMDIChildWnd*> children;
  const QList<CMDIChildWnd*> open = m_frame.ChildFrames();
  for (const QListWidgetItem* item : m_list->selectedItems()) {
    // The address is only compared at first; it must not be dereferenced before it is found among
    // the open frames.
    auto* child = static_cast<CMDIChildWnd*>(item->data(Qt::UserRole).value<void*>());
    if (open.contains(child)) // it may have closed meanwhile
      children.append(child);
  }
  return children;
}

void WindowsDialog::UpdateButtons()
{
  const bool any = !m_list->selectedItems().isEmpty();
  // A button without the property, such as Help, reads as false and is left enabled.
  for (QPushButton* button : findChildren<QPushButton*>())
    if (button->property("needsSelection").toBool())
      button->setEnabled(any);
  // Overrides the loop: with two windows selected the loop enables Activate, and this turns it off
  // again.
  Button("activate")->setEnabled(m_list->selectedItems().size() == 1);
}

void WindowsDialog::Activate()
{
  const QList<CMDIChildWnd*> selected = Selected();
  // OK is not tied to the selection, so with none or several selected this just closes the dialog.
  if (selected.size() == 1)
    selected.first()->ActivateFrame();
  accept();
}

void WindowsDialog::SaveSelected()
{
  // The save command goes straight to each frame's document; frames without one are passed over.
  for (CMDIChildWnd* child : Selected())
    if (CDocument* doc = child->GetActiveDocument())
      doc->OnCmdMsg(cmd::FileSave, nullptr);
}

void WindowsDialog::CloseSelected()
{
  // Selected() gives a snapshot, and closing one frame may take others with it, so each is looked
  // up again before it is used.
  for (CMDIChildWnd* child : Selected())
    if (m_frame.ChildFrames().contains(child))
      child->OnClose();
  // Lists whatever is still open, which also drops the items that hold addresses of closed frames.
  Fill();
}

void WindowsDialog::Arrange(void (CMDIFrameWnd::*arrange)())
{
  (m_frame.*arrange)();
}

void WindowsDialog::MinimizeSelected()
{
  for (CMDIChildWnd* child : Selected())
    child->ShowWindow(SW_SHOWMINIMIZED);
}

} // namespace fw
