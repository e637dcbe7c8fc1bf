/*
 * Shows a hollow rectangle over a place on the screen. ShowAt sets the geometry, a change of size
 * cuts the mask anew, and painting fills what the mask leaves.
 */
#include "framework/docking/DockPreviewBand.h"

#include <QPainter>

namespace fw {

DockPreviewBand::DockPreviewBand()
  : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint | Qt::WindowStaysOnTopHint |
                       Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput)
{
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_X11DoNotAcceptFocus);
}

void DockPreviewBand::ShowAt(const QRect& globalRect)
{
  setGeometry(globalRect);
  show();
  raise();
}

void DockPreviewBand::resizeEvent(QResizeEvent*)
{
  const QRegion outer(rect());
  // Only the rim stays part of the window: at a thickness of 5, an outline of 200 by 100 has a
  // hole of 190 by 90.
  setMask(outer.subtracted(QRegion(rect().adjusted(kThickness, kThickness, -kThickness, -kThickness))));
}

void DockPreviewBand::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  const QColor highlight = palette().color(QPalette::Highlight);
  p.fillRect(rect(), highlight);
  // Darker edges keep the outline visible on a background of the highlight colour.
  p.setPen(highlight.darker(160));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  // This line runs along the innermost pixels of the rim, right beside the hole.
  p.drawRect(rect().adjusted(kThickness - 1, kThickness - 1, -kThickness, -kThickness));
}

} // namespace fw
