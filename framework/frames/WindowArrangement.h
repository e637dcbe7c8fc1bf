#pragma once
// How the MDI frame places its child windows: cascaded, tiled one way or the other, and the
// minimized ones lined up along the bottom of the client area.
#include <Qt>

class QMdiArea;

namespace fw {

// Each shown window that is not minimized one title bar further down and right than the one
// before, all of one size, the last one active.
void CascadeChildWindows(QMdiArea& area);
// The shown windows that are not minimized share the client area: one above the other, each as
// wide as the area (Qt::Vertical), or side by side, each as tall as the area (Qt::Horizontal).
void TileChildWindows(QMdiArea& area, Qt::Orientation direction);
// The minimized windows line up along the bottom edge, from the left.
void ArrangeMinimizedWindows(QMdiArea& area);

} // namespace fw
