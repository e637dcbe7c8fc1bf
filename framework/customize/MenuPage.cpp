/*
 * Opens menus for editing in place: a frame menu is put in the menu bar through the frame, while a
 * context menu is built afresh as a small window beside the dialog. The constructor sets each
 * control from the present state and connects it, and from then on a choice takes effect at once,
 * with no apply step. Choosing a context menu and resetting the one being edited both go through
 * ShowContextMenuForEditing, which deletes the previous editor first, so the page holds one at
 * most. Resets clear the edits before they rebuild what is on view. The free functions work on the
 * frame alone and need no page.
 */
#include "framework/customize/MenuPage.h"

#include "framework/customize/CustomizeOptions.h"
#include "framework/docview/CDocManager.h"
#include "framework/docview/CDocTemplate.h"
#include "framework/frames/CMDIFrameWnd.h"
#include "framework/menus/ContextMenuManager.h"
#include "framework/menus/MenuBar.h"
#include "framework/menus/MenuBarCommands.h"
#include "framework/menus/MenuFactory.h"
#include "framework/menus/MenuItemEdits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace fw {
namespace {

// Between the dialog and the context menu open for editing beside it.
constexpr int kEditorGap = 8;

// The menus the frame shows: its own, then each document type's, with their names.
QList<QPair<QString, unsigned>> frameMenusOf(const CMDIFrameWnd& frame)
{
  // The frame's own menu goes in unconditionally, so the list has at least one entry and index 0
  // can serve as the fallback selection.
  QList<QPair<QString, unsigned>> menus{{QStringLiteral("Default Menu"), frame.GetResourceId()}};
  if (const CDocManager* documents = frame.GetDocManager())
    for (const auto& docTemplate : documents->Templates()) {
      const unsigned menuId = docTemplate->GetResourceId();
      // Skips a template that shares the frame's menu, which is listed already, and one whose id
      // has no menu resource to show.
      if (menuId != frame.GetResourceId() && FindMenu(menuId))
        menus.append({docTemplate->GetDocString(CDocTemplate::docName), menuId});
    }
  return menus;
}

} // namespace

// Gives each id once, the frame's first. With frame id 128 and templates 128, 129 and 129, the
// result is {128, 129}. Unlike frameMenusOf, it does not check that a menu resource exists for an
// id.
QList<unsigned> FrameMenuIds(const CMDIFrameWnd& frame)
{
  QList<unsigned> menus{frame.GetResourceId()};
  if (const CDocManager* documents = frame.GetDocManager())
    for (const auto& docTemplate : documents->Templates())
      if (!menus.contains(docTemplate->GetResourceId()))
        menus.append(docTemplate->GetResourceId());
  return menus;
}

void ResetFrameMenus(CMDIFrameWnd& frame)
{
  // A frame may have no context menu manager; an empty list of ids is passed then.
  ContextMenuManager* contextMenus = frame.GetContextMenuManager();
  ResetAllMenuItems(contextMenus ? contextMenus->MenuIds() : QList<unsigned>{}, frame);
  if (MenuBar* bar = frame.GetMenuBar(); bar && bar->Commands())
    bar->Commands()->RemoveAll();
  // Comes last, so that the menu is loaded again after both the item edits and the user's commands
  // are gone.
  frame.ReloadMenu();
}

// The controls are children of the page or of its group boxes, so Qt deletes them with it. The
// handlers hold the frame by reference, so the frame must outlive the page.
MenuPage::MenuPage(CMDIFrameWnd& frame, bool offerAnimations, bool offerShadows, QWidget* parent)
  : QWidget(parent), m_frame(frame)
{
  setObjectName(QStringLiteral("MenuPage"));
  auto* layout = new QVBoxLayout(this);
  auto* frameMenus = new QGroupBox(QStringLiteral("Application Frame Menus"), this);
  auto* frameLayout = new QGridLayout(frameMenus);
  m_pFrameMenus = new QComboBox(frameMenus);
  m_pFrameMenus->setObjectName(QStringLiteral("frameMenus"));
  for (const auto& [name, menuId] : frameMenusOf(frame))
    m_pFrameMenus->addItem(name, menuId);
  // findData gives -1 when the frame's current menu is not in the list, and max turns that into 0,
  // the default menu. Setting the index here shows no menu, since activated is emitted for a
  // user's choice and not for a change made by code.
  m_pFrameMenus->setCurrentIndex(std::max(0, m_pFrameMenus->findData(frame.CurrentMenuId())));
  // The chosen menu is shown in the menu bar, to be edited there, until the dialog closes.
  connect(m_pFrameMenus, qOverload<int>(&QComboBox::activated), this,
          [this, &frame] { frame.ShowMenuForEditing(m_pFrameMenus->currentData().toUInt()); });
  auto* reset = new QPushButton(QStringLiteral("&Reset"), frameMenus);
  reset->setObjectName(QStringLiteral("resetMenus"));
  connect(reset, &QPushButton::clicked, this, [this, &frame] {
    const unsigned menuId = m_pFrameMenus->currentData().toUInt();
    ResetMenuItems(menuId, frame);
    // The bar needs loading again just when the menu that was reset is the current one; resetting
    // another leaves the bar as it is.
    if (frame.CurrentMenuId() == menuId)
      frame.ReloadMenu();
  });
  auto* showFor = new QLabel(QStringLiteral("Show menus &for:"), frameMenus);
  showFor->setBuddy(m_pFrameMenus);
  frameLayout->addWidget(showFor, 0, 0);
  frameLayout->addWidget(m_pFrameMenus, 0, 1);
  frameLayout->addWidget(reset, 0, 2);
  frameLayout->addWidget(
    new QLabel(QStringLiteral("Reset puts the chosen menu back as the program first had it."), frameMenus), 1, 0, 1, 3);
  frameLayout->setColumnStretch(1, 1);
  ContextMenuManager* contextMenus = frame.GetContextMenuManager();
  layout->addWidget(frameMenus);

  auto* context = new QGroupBox(QStringLiteral("Context Menus"), this);
  auto* contextLayout = new QHBoxLayout(context);
  m_pContextMenus = new QComboBox(context);
  m_pContextMenus->setObjectName(QStringLiteral("contextMenus"));
  if (contextMenus)
    m_pContextMenus->addItems(contextMenus->MenuNames());
  auto* resetContext = new QPushButton(QStringLiteral("R&eset"), context);
  resetContext->setObjectName(QStringLiteral("resetContextMenu"));
  // Without a manager or any registered menu the list is empty and there is nothing to reset.
  resetContext->setEnabled(m_pContextMenus->count() > 0);
  connect(resetContext, &QPushButton::clicked, this, [this, contextMenus] {
    if (!contextMenus)
      return;
    const unsigned menuId = contextMenus->GetMenuByName(m_pContextMenus->currentText());
    ResetMenuItems(menuId, m_frame);
    // An editor of this menu was built before the reset and would go on showing the old items, so
    // it is replaced by a new one. An editor of another menu is left alone.
    if (m_pContextEditor && m_nContextEditorMenu == menuId)
      ShowContextMenuForEditing(menuId);
  });
  // Chosen, a context menu opens beside the list for commands to be carried into it.
  connect(m_pContextMenus, qOverload<int>(&QComboBox::activated), this, [this, contextMenus] {
    if (contextMenus)
      ShowContextMenuForEditing(contextMenus->GetMenuByName(m_pContextMenus->currentText()));
  });
  contextLayout->addWidget(new QLabel(QStringLiteral("Context menus:"), context));
  contextLayout->addWidget(m_pContextMenus, 1);
  contextLayout->addWidget(resetContext);
  layout->addWidget(context);

  auto* looks = new QFormLayout;
  m_pAnimations = new QComboBox(this);
  m_pAnimations->addItems(
    {QStringLiteral("(None)"), QStringLiteral("Unfold"), QStringLiteral("Slide"), QStringLiteral("Fade")});
  // The index is cast to and from MenuAnimation, so the order of the entries above must match the
  // order of the enumerators. The connection is made after this line, so showing the present
  // setting does not write it back.
  m_pAnimations->setCurrentIndex(int(CustomizeOptions::GetMenuAnimation()));
  connect(m_pAnimations, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [](int index) { CustomizeOptions::SetMenuAnimation(CustomizeOptions::MenuAnimation(index)); });
  // The combo box is a child of the page even when it is not offered. It has to be hidden then, or
  // it would appear outside the layout in the page's corner.
  if (offerAnimations)
    looks->addRow(QStringLiteral("Menu a&nimations:"), m_pAnimations);
  else
    m_pAnimations->hide();
  m_pShadows = new QCheckBox(QStringLiteral("Menu &shadows"), this);
  m_pShadows->setChecked(CustomizeOptions::MenuShadows());
  m_pShadows->setVisible(offerShadows);
  connect(m_pShadows, &QCheckBox::toggled, this, [](bool on) { CustomizeOptions::SetMenuShadows(on); });
  looks->addRow(m_pShadows);
  layout->addLayout(looks);
  layout->addStretch();
}

// Replaces the editor with a new one for menuId. If the id has no menu, or the menu has no popups,
// the page is left with no editor.
void MenuPage::ShowContextMenuForEditing(unsigned menuId)
{
  // The QPointer becomes null with the deletion, so the early returns below leave no dangling
  // pointer. Deleting null on the first call does nothing.
  delete m_pContextEditor.data();
  const MenuResource* menu = FindMenu(menuId);
  if (!menu)
    return;
  QList<QMenu*> popups = BuildMenuPopups(*menu, m_frame, this);
  ApplyMenuItemEdits(menuId, popups, m_frame);
  // Must come before first(), which may not be called on an empty list.
  if (popups.isEmpty())
    return;
  // A context menu is the resource's first popup.
  qDeleteAll(popups.mid(1));
  QMenu* editor = popups.first();
  editor->setObjectName(QStringLiteral("ContextMenuEditor"));
  // A window of its own rather than a popup, which would close at the first click elsewhere:
  // it stays open while commands are carried into it from the Commands tab.
  editor->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  // Beside the dialog, not over the command lists it is filled from.
  const QRect dialog = window()->frameGeometry();
  const QRect screen = window()->screen()->availableGeometry();
  // The menu has not been shown yet, so its size hint stands in for its real width.
  const int width = editor->sizeHint().width();
  // Prefers the right side, then the left, but not past the screen's left edge. On a screen from 0
  // to 1919 with a menu 200 wide, a dialog ending at 1500 gives 1508. One from 1200 to 1800 would
  // need 2008 on the right, so the menu goes to 1200 - 8 - 200 = 992. With the dialog's left at
  // 100 the sum is -108, and 0 is used.
  const int x = dialog.right() + kEditorGap + width <= screen.right()
                  ? dialog.right() + kEditorGap
                  : std::max(screen.left(), dialog.left() - kEditorGap - width);
  editor->move(x, m_pContextMenus->mapToGlobal(QPoint(0, 0)).y());
  editor->show();
  m_pContextEditor = editor;
  // Read only together with a non-null m_pContextEditor, so an old id left after the editor is
  // gone does no harm.
  m_nContextEditorMenu = menuId;
}

} // namespace fw
