/*
 * Keeps a list in step with the frame's toolbars and acts on the selected row. Refill builds the
 * rows from the frame, storing a raw ToolBar pointer in each toolbar's row; Selected reads it
 * back, and UpdateButtons derives from it what the user may do. The pointers are not owned, so the
 * list has to be refilled after a toolbar is made or deleted. Signals are blocked wherever code,
 * not the user, sets a check mark, since the handlers would take it for a command to the toolbar.
 */
#include "framework/customize/ToolbarsPage.h"

#include "framework/customize/MenuPage.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/frames/CMDIFrameWndEx.h"
#include "framework/menus/MenuBar.h"
#include "framework/toolbars/ToolBar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace fw {
namespace {

// A row has one role or the other: toolbars carry their pointer in kBarRole, the menu bar just a
// flag in kMenuBarRole. Selected therefore gives null for the menu bar's row.
const int kBarRole = Qt::UserRole;
const int kMenuBarRole = Qt::UserRole + 1;

// An empty result means that nothing is to be done: it comes from Cancel and also from a name of
// nothing but spaces, which trimming empties.
QString askName(QWidget* parent, const QString& title, const QString& suggestion)
{
  bool ok = false;
  const QString name =
    QInputDialog::getText(parent, title, QStringLiteral("Toolbar &name:"), QLineEdit::Normal, suggestion, &ok);
  return ok ? name.trimmed() : QString();
}

} // namespace

// Refill comes last because it ends in UpdateButtons, which finds the buttons by object name and
// uses them without a null check. All of them must exist and be named by then.
ToolbarsPage::ToolbarsPage(CMDIFrameWndEx& frame, bool offerTextLabels, QWidget* parent)
  : QWidget(parent), m_frame(frame), m_pList(new QListWidget(this)),
    m_pTextLabels(new QCheckBox(QStringLiteral("Show text &labels"), this))
{
  setObjectName(QStringLiteral("ToolbarsPage"));
  auto* layout = new QGridLayout(this);
  auto* label = new QLabel(QStringLiteral("Toolb&ars:"), this);
  label->setBuddy(m_pList); // Alt+A goes to the list; the mark shows as an underline
  layout->addWidget(label, 0, 0);
  layout->addWidget(m_pList, 1, 0);
  auto* side = new QVBoxLayout;
  const struct {
    const char* name;
    const char* text;
    void (ToolbarsPage::*run)(const QString&);
  } buttons[] = {
    {"new", "&New...", &ToolbarsPage::NewToolbar},
    {"rename", "Rena&me...", &ToolbarsPage::RenameToolbar},
  };
  for (const auto& b : buttons) {
    auto* button = new QPushButton(QString::fromLatin1(b.text), this);
    button->setObjectName(QString::fromLatin1(b.name));
    // The member pointer is copied into the handler, since the table is gone when the constructor
    // returns. The empty string makes the method ask for a name.
    connect(button, &QPushButton::clicked, this, [this, run = b.run] { (this->*run)(QString()); });
    side->addWidget(button);
  }
  auto* remove = new QPushButton(QStringLiteral("&Delete"), this);
  remove->setObjectName(QStringLiteral("delete"));
  connect(remove, &QPushButton::clicked, this, [this] {
    ToolBar* bar = Selected();
    if (!bar || AfxMessageBox(
                  QStringLiteral("Are you sure you want to delete the '%1' toolbar?").arg(bar->Bar()->windowTitle()),
                  MB_OKCANCEL | MB_ICONWARNING) != IDOK)
      return;
    // The deleted toolbar's row still holds its pointer, so the list is rebuilt at once. If the
    // frame refuses, the list stays as it was.
    if (m_frame.DeleteToolBar(bar))
      Refill();
  });
  auto* reset = new QPushButton(QStringLiteral("&Reset"), this);
  reset->setObjectName(QStringLiteral("reset"));
  connect(reset, &QPushButton::clicked, this, [this] {
    if (ToolBar* bar = Selected())
      bar->ResetToolbar();
    else if (MenuBarSelected())
      ResetFrameMenus(m_frame);
  });
  auto* resetAll = new QPushButton(QStringLiteral("Reset &All"), this);
  resetAll->setObjectName(QStringLiteral("resetAll"));
  connect(resetAll, &QPushButton::clicked, this, [this] {
    // The user's own toolbars are passed over, as they are by the single Reset, which is disabled
    // for them.
    for (ToolBar* bar : m_frame.ControlBars())
      if (!bar->IsUserDefined())
        bar->ResetToolbar();
    if (m_frame.GetMenuBar())
      ResetFrameMenus(m_frame);
  });
  for (QPushButton* b : {remove, reset, resetAll})
    side->addWidget(b);
  side->addStretch();
  side->addWidget(m_pTextLabels);
  m_pTextLabels->setVisible(offerTextLabels);
  layout->addLayout(side, 1, 1);
  connect(m_pTextLabels, &QCheckBox::toggled, this, [this](bool on) {
    if (ToolBar* bar = Selected())
      bar->Bar()->setToolButtonStyle(on ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
  });
  connect(m_pList, &QListWidget::itemChanged, this, [](QListWidgetItem* item) {
    // itemChanged also comes when a row's text changes, as in RenameToolbar; the toolbar is then
    // just given the visibility its check mark already shows. The menu bar's row has no pointer
    // and is ignored.
    if (auto* bar = static_cast<ToolBar*>(item->data(kBarRole).value<void*>()))
      bar->Bar()->setVisible(item->checkState() == Qt::Checked);
  });
  connect(m_pList, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
  Refill();
}

QPushButton* ToolbarsPage::Button(const QString& objectName) const
{
  return findChild<QPushButton*>(objectName);
}

void ToolbarsPage::EnableUserDefinedToolbars(bool enable)
{
  // Both the caller and the frame must allow it. Until this is called the flag is false, and New,
  // Rename and Delete stay disabled.
  m_bUserToolbars = enable && m_frame.IsUserToolbarsEnabled();
  UpdateButtons();
}

void ToolbarsPage::Refill()
{
  // The items are in the list as soon as they are constructed, so setting their check state would
  // otherwise emit itemChanged. The blocker also silences currentRowChanged, which is why
  // UpdateButtons is called directly at the end.
  const QSignalBlocker quiet(m_pList);
  m_pList->clear();
  // The menu bar is listed for its Reset; it is always shown.
  if (MenuBar* menuBar = m_frame.GetMenuBar(); menuBar && menuBar->Bar()) {
    auto* item = new QListWidgetItem(menuBar->Bar()->windowTitle(), m_pList);
    // Without this flag the check mark is still drawn, but the user cannot change it.
    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    item->setData(kMenuBarRole, true);
  }
  for (ToolBar* bar : m_frame.ControlBars()) {
    auto* item = new QListWidgetItem(bar->Bar()->windowTitle(), m_pList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // isHidden tells the toolbar's own state. isVisible would also be false while the frame itself
    // is not shown, and every toolbar would then appear unchecked.
    item->setCheckState(bar->Bar()->isHidden() ? Qt::Unchecked : Qt::Checked);
    item->setData(kBarRole, QVariant::fromValue(static_cast<void*>(bar)));
  }
  m_pList->setCurrentRow(0);
  UpdateButtons();
}

ToolBar* ToolbarsPage::Selected() const
{
  QListWidgetItem* item = m_pList->currentItem();
  // A row without kBarRole yields an invalid QVariant, whose value<void*>() is null.
  return item ? static_cast<ToolBar*>(item->data(kBarRole).value<void*>()) : nullptr;
}

bool ToolbarsPage::MenuBarSelected() const
{
  QListWidgetItem* item = m_pList->currentItem();
  return item && item->data(kMenuBarRole).toBool();
}

void ToolbarsPage::UpdateButtons()
{
  ToolBar* bar = Selected();
  const bool own = bar && bar->IsUserDefined();
  Button(QStringLiteral("new"))->setEnabled(m_bUserToolbars);
  Button(QStringLiteral("rename"))->setEnabled(m_bUserToolbars && own);
  Button(QStringLiteral("delete"))->setEnabled(m_bUserToolbars && own);
  Button(QStringLiteral("reset"))->setEnabled((bar && !own) || MenuBarSelected());
  m_pTextLabels->setEnabled(bar);
  // Without the blocker, merely selecting a toolbar could change it: one with text beside its
  // icons shows as unchecked here, and the toggled handler would then make it icons only.
  const QSignalBlocker quiet(m_pTextLabels);
  m_pTextLabels->setChecked(bar && bar->Bar()->toolButtonStyle() == Qt::ToolButtonTextUnderIcon);
}

void ToolbarsPage::NewToolbar(const QString& given)
{
  // Only the user's own toolbars count towards the limit. With a limit of 3 and three made, the
  // request is refused before a name is asked for; with two made, the suggestion is "Custom 3".
  int made = 0;
  for (ToolBar* bar : m_frame.ControlBars())
    made += bar->IsUserDefined() ? 1 : 0;
  if (made >= m_frame.GetUserToolbarLimit()) {
    AfxMessageBox(
      QStringLiteral("You cannot have more than %1 toolbars of your own. Delete one of them to make room for a "
                     "new one.")
        .arg(m_frame.GetUserToolbarLimit()),
      MB_OK | MB_ICONINFORMATION);
    return;
  }
  const QString name =
    given.isEmpty() ? askName(this, QStringLiteral("New Toolbar"), QStringLiteral("Custom %1").arg(made + 1)) : given;
  if (name.isEmpty())
    return;
  if (!m_frame.OnToolbarCreateNew(name)) {
    AfxMessageBox(QStringLiteral("The toolbar '%1' could not be made.").arg(name), MB_OK | MB_ICONERROR);
    return;
  }
  Refill();
  // Selects the new toolbar, which relies on ControlBars giving it last. The blocker in Refill is
  // gone by now, so the selection updates the buttons.
  m_pList->setCurrentRow(m_pList->count() - 1);
}

void ToolbarsPage::RenameToolbar(const QString& given)
{
  ToolBar* bar = Selected();
  // The method is public and can be called whatever the state of the button, so it checks for
  // itself that the selection is the user's own toolbar.
  if (!bar || !bar->IsUserDefined())
    return;
  const QString name =
    given.isEmpty() ? askName(this, QStringLiteral("Rename Toolbar"), bar->Bar()->windowTitle()) : given;
  if (name.isEmpty())
    return;
  bar->Bar()->setWindowTitle(name);
  // Changing the one row, rather than refilling, keeps the selection where it is.
  m_pList->currentItem()->setText(name);
}

} // namespace fw
