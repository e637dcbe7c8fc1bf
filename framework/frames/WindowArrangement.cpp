/*
 * Places the child windows of an MDI area by computing rectangles from the viewport's size.
 * Cascading and tiling work on the same filtered list and bring each window back to its normal
 * state before setting its geometry. Lining up looks at the minimized windows only and moves them
 * without resizing.
 */
#include "framework/frames/WindowArrangement.h"

#include "framework/window/FrameWidgets.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace fw {
namespace {

// The child windows that cascading and tiling place: shown and not minimized.
QList<QMdiSubWindow*> arrangeableWindows(const QMdiArea& area)
{
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* sub : area.subWindowList())
    if (sub->isVisible() && !sub->isMinimized())
      windows.append(sub);
  return windows;
}

} // namespace

void CascadeChildWindows(QMdiArea& area)
{
  // As large as the client area allows (Qt's own cascade shrinks windows that have no size hint
  // of their own).
  const QList<QMdiSubWindow*> windows = arrangeableWindows(area);
  if (windows.isEmpty())
    return;
  const QRect client = area.viewport()->rect();
  const int step = CascadeStep(*windows.first());
  const int count = int(windows.size());
  // Each window gives up one step for every other window but keeps at least half the client area:
  // 1000 pixels with a step of 30 give a width of 910 for 4 windows, and 500 for 20, where only
  // 430 would be left.
  const QSize size(std::max(client.width() - (count - 1) * step, client.width() / 2),
                   std::max(client.height() - (count - 1) * step, client.height() / 2));
  for (int i = 0; i < count; ++i) {
    windows[i]->showNormal();
    windows[i]->setGeometry(QRect(QPoint(i * step, i * step), size));
    // Raising in list order puts each window above the one before, so the stack runs the same way
    // as the offsets.
    windows[i]->raise();
  }
  windows.last()->setFocus();
  area.setActiveSubWindow(windows.last());
}

void TileChildWindows(QMdiArea& area, Qt::Orientation direction)
{
  const QList<QMdiSubWindow*> windows = arrangeableWindows(area);
  if (windows.isEmpty())
    return;
  const QRect client = area.viewport()->rect();
  const int count = int(windows.size());
  for (int i = 0; i < count; ++i) {
    windows[i]->showNormal();
    // The division drops the remainder: three windows in a height of 500 get 166 each, and 2
    // pixels stay free at the bottom.
    if (direction == Qt::Vertical)
      windows[i]->setGeometry(0, i * (client.height() / count), client.width(), client.height() / count);
    else
      windows[i]->setGeometry(i * (client.width() / count), 0, client.width() / count, client.height());
  }
}

void ArrangeMinimizedWindows(QMdiArea& area)
{
  const QRect client = area.viewport()->rect();
  int x = 0;
  for (QMdiSubWindow* sub : area.subWindowList()) {
    if (!sub->isMinimized())
      continue;
    const QSize size = sub->size();
    sub->move(x, client.height() - size.height());
    x += size.width();
  }
}

} // namespace fw
