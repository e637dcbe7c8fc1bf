#include "framework/frames/PaneMenu.h"

#include "framework/frames/CMDIFrameWnd.h"
#include "framework/menus/MenuBar.h"
#include "framework/menus/MenuFactory.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

namespace fw {
namespace {

// Marks the entries this list put into a menu, so that the next opening replaces them.
const char* const kPaneEntry = "fwPaneMenuEntry";

// The frame's bars in the order they were made; a bar without a title has no entry.
QList<QWidget*> listedBars(QMainWindow* window, bool toolbarsOnly)
{
  QList<QWidget*> bars;
  for (QObject* child : window->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    auto* toolbar = qobject_cast<QToolBar*>(widget);
    auto* pane = toolbarsOnly ? nullptr : qobject_cast<QDockWidget*>(widget);
    // Bars the frame keeps for itself (the auto-hide strips) hide their toggle action.
    const bool listed =
      (toolbar && toolbar->toggleViewAction()->isVisible()) || (pane && pane->toggleViewAction()->isVisible());
    if (listed && !widget->windowTitle().isEmpty())
      bars.append(widget);
  }
  return bars;
}

} // namespace

PaneMenu::PaneMenu(CMDIFrameWnd& frame, unsigned customizeCommand, const QString& customizeLabel)
  : m_frame(frame), m_nCustomizeCommand(customizeCommand), m_strCustomizeLabel(customizeLabel)
{
}

QMenu* PaneMenu::MakeContextMenu(bool toolbarsOnly) const
{
  auto* menu = new QMenu(m_frame.MainWindow());
  AddEntries(menu, nullptr, toolbarsOnly);
  UpdateMenuItems(menu, m_frame);
  return menu;
}

void PaneMenu::ReplacePlaceholder(QMenu* menu, unsigned placeholder, bool toolbarsOnly) const
{
  QAction* anchor = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->property(kPaneEntry).toBool())
      delete action;
    else if (CommandOf(action) == placeholder)
      anchor = action;
  }
  if (!anchor)
    return;
  anchor->setVisible(false);
  AddEntries(menu, anchor, toolbarsOnly);
}

void PaneMenu::AddEntries(QMenu* menu, QAction* before, bool toolbarsOnly) const
{
  const auto add = [menu, before](QAction* action) {
    action->setProperty(kPaneEntry, true);
    menu->insertAction(before, action);
  };
  const MenuBar* menuBar = m_frame.GetMenuBar();
  for (QWidget* bar : listedBars(m_frame.MainWindow(), toolbarsOnly)) {
    auto* entry = new QAction(bar->windowTitle(), menu);
    entry->setCheckable(true);
    entry->setChecked(!bar->isHidden());
    // The menu bar is always shown: hidden, nothing would be left to show the bars again.
    if (menuBar && bar == menuBar->Bar())
      entry->setEnabled(false);
    else
      QObject::connect(entry, &QAction::toggled, bar, &QWidget::setVisible);
    add(entry);
  }
  auto* separator = new QAction(menu);
  separator->setSeparator(true);
  add(separator);
  auto* customize = new QAction(m_strCustomizeLabel, menu);
  const unsigned id = m_nCustomizeCommand;
  SetCommandOf(customize, id);
  QObject::connect(customize, &QAction::triggered, customize, [frame = &m_frame, id] { frame->SendCommand(id); });
  add(customize);
}

} // namespace fw
