#pragma once
// Where a main window's docked panes and client area lie, in global coordinates.
#include <QRect>
#include <Qt>

class QMainWindow;
class QToolBar;

namespace fw {

// The client area (the central widget), or the whole window when it has none.
QRect ClientRect(const QMainWindow& frame);
// The client area together with the docked panes around it: inside the bars, menu and status bar.
QRect DockSiteRect(const QMainWindow& frame);

// Whether a bar other than except lies docked and shown in area.
bool HasDockedBarAt(const QMainWindow& frame, Qt::ToolBarArea area, const QToolBar* except);

} // namespace fw
