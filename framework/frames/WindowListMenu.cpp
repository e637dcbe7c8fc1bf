/*
 * Rebuilds the tail of a menu from the frame's open child windows. Each action added here carries
 * a marker property, by which the next refresh finds and deletes it, so the menu's own items are
 * left alone. A chosen entry only sends its command id to the frame.
 */
#include "framework/frames/WindowListMenu.h"

#include "framework/core/Resources.h"
#include "framework/core/StandardIds.h"
#include "framework/dialogs/DialogPlacement.h"
#include "framework/frames/CMDIChildWnd.h"
#include "framework/frames/CMDIFrameWnd.h"
#include "framework/frames/WindowsDialog.h"
#include "framework/menus/MenuFactory.h"
#include "framework/menus/MenuItemEdits.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace fw {
namespace {

const char* const kWindowEntry = "fwWindowEntry";

} // namespace

bool WindowListMenu::IsWindowMenu(const QMenu* menu)
{
  const QList<QAction*> actions = menu->actions();
  return std::any_of(actions.begin(), actions.end(), [](const QAction* a) {
    const unsigned id = CommandOf(a);
    return id >= cmd::WindowNew && id <= cmd::WindowTileVert && !IsAddedMenuItem(a);
  });
}

void WindowListMenu::Refresh(QMenu* menu)
{
  // actions() returns a copy of the list, so deleting an action, which also takes it out of the
  // menu, does not disturb the loop.
  for (QAction* action : menu->actions())
    if (action->property(kWindowEntry).toBool())
      delete action;
  const QList<CMDIChildWnd*> children = m_frame.ChildFrames();
  const auto mark = [menu](QAction* action) {
    action->setProperty(kWindowEntry, true);
    menu->addAction(action);
  };
  if (children.isEmpty() && !m_nDialogCommand)
    return;
  auto* separator = new QAction(menu);
  separator->setSeparator(true);
  mark(separator);
  CMDIChildWnd* active = m_frame.MDIGetActive();
  // The handlers capture the frame and not this object, so it is the frame that has to outlive the
  // entries.
  CMDIFrameWnd& frame = m_frame;
  for (int i = 0; i < std::min(int(children.size()), CMDIFrameWnd::kMaxWindowMenuEntries); ++i) {
    QString title = children[i]->GetWindowText();
    // Ampersands are doubled so that they show as text: a first window titled R&D becomes "&1
    // R&&D", with 1 as its access key. The title goes in last, so a %1 inside it is not replaced.
    auto* entry =
      new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title.replace(QLatin1Char('&'), QStringLiteral("&&"))), menu);
    const unsigned id = cmd::FirstMdiChild + unsigned(i);
    SetCommandOf(entry, id);
    entry->setCheckable(true);
    entry->setChecked(children[i] == active);
    QObject::connect(entry, &QAction::triggered, entry, [&frame, id] { frame.SendCommand(id); });
    mark(entry);
  }
  if (m_nDialogCommand) {
    auto* windows = new QAction(LoadStringOrEmpty(m_nDialogText), menu);
    const unsigned id = m_nDialogCommand;
    SetCommandOf(windows, id);
    QObject::connect(windows, &QAction::triggered, windows, [&frame, id] { frame.SendCommand(id); });
    mark(windows);
  }
}

void WindowListMenu::EnableWindowsDialog(unsigned id, unsigned textId, bool showHelp)
{
  // Only stored here: the item appears at the next Refresh, and an id of 0 leaves it out.
  m_nDialogCommand = id;
  m_nDialogText = textId;
  m_bDialogHelp = showHelp;
}

void WindowListMenu::ShowWindowsDialog()
{
  WindowsDialog dialog(m_frame, m_bDialogHelp);
  CentreOnOwner(&dialog);
  ActivateOnceShown(&dialog);
  dialog.exec();
}

} // namespace fw
