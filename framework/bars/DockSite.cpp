/*
 * Computes both rectangles in global coordinates from the frame's present geometry, the second by
 * growing the first over each visible docked pane.
 */
#include "framework/bars/DockSite.h"

#include <QDockWidget>
#include <QMainWindow>

namespace fw {

QRect ClientRect(const QMainWindow& frame)
{
  const QWidget* client = frame.centralWidget();
  // Both rectangles are in the frame's own coordinates, so one mapToGlobal serves either.
  const QRect local = client ? client->geometry() : frame.rect();
  return QRect(frame.mapToGlobal(local.topLeft()), local.size());
}

QRect DockSiteRect(const QMainWindow& frame)
{
  QRect site = ClientRect(frame);
  for (const QDockWidget* pane : frame.findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (pane->isVisible() && !pane->isFloating())
      site |= QRect(frame.mapToGlobal(pane->pos()), pane->size());
  return site;
}

} // namespace fw
