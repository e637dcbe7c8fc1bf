/*
 * Works out the areas of a main window that docking needs from the current geometry of its direct
 * children. Nothing is cached, so a caller must ask again after the layout has changed.
 */
#include "framework/docking/DockSite.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

namespace fw {

QRect ClientRect(const QMainWindow& frame)
{
  const QWidget* client = frame.centralWidget();
  // Both rectangles are in the frame's coordinates, as mapToGlobal expects.
  const QRect local = client ? client->geometry() : frame.rect();
  return QRect(frame.mapToGlobal(local.topLeft()), local.size());
}

QRect DockSiteRect(const QMainWindow& frame)
{
  // Taken from the bars rather than from the panes, so that the gaps Qt opens between panes
  // while one is dragged do not move it.
  QRect site = frame.rect();
  if (const QWidget* menu = frame.menuWidget(); menu && menu->isVisible())
    site.setTop(menu->geometry().bottom() + 1);
  if (const QStatusBar* status = frame.findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
      status && status->isVisible())
    site.setBottom(status->geometry().top() - 1);
  for (QToolBar* bar : frame.findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
    // A hidden or floating bar takes no room at the frame's edges.
    if (!bar->isVisible() || bar->isFloating())
      continue;
    const QRect r = bar->geometry();
    switch (frame.toolBarArea(bar)) {
    case Qt::LeftToolBarArea:
      // Of several bars at one side the innermost counts: right edges at 29 and 59 move the left
      // edge to 60, in whichever order the bars come. QRect's right() is the last pixel inside,
      // hence the 1.
      site.setLeft(std::max(site.left(), r.right() + 1));
      break;
    case Qt::TopToolBarArea:
      site.setTop(std::max(site.top(), r.bottom() + 1));
      break;
    case Qt::RightToolBarArea:
      site.setRight(std::min(site.right(), r.left() - 1));
      break;
    case Qt::BottomToolBarArea:
      site.setBottom(std::min(site.bottom(), r.top() - 1));
      break;
    default:
      break;
    }
  }
  return QRect(frame.mapToGlobal(site.topLeft()), site.size());
}

bool HasDockedBarAt(const QMainWindow& frame, Qt::ToolBarArea area, const QToolBar* except)
{
  const auto bars = frame.findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
  return std::any_of(bars.begin(), bars.end(), [&](QToolBar* bar) {
    // isHidden() rather than isVisible(), so a bar also counts while the frame itself is not on
    // the screen yet.
    return bar != except && !bar->isHidden() && !bar->isFloating() && frame.toolBarArea(bar) == area;
  });
}

} // namespace fw
