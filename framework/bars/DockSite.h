#pragma once
// Where a main window's docked panes and client area lie, in global coordinates.
#include <QRect>

class QMainWindow;

namespace fw {

// The client area (the central widget), or the whole window when it has none.
QRect ClientRect(const QMainWindow& frame);
// The client area together with the docked panes around it: inside the bars, menu and status bar.
QRect DockSiteRect(const QMainWindow& frame);

} // namespace fw
