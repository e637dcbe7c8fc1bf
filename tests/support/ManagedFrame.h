#pragma once
// The frame a window manager put around a top-level window, read from the X server. Qt reads a
// window's frame once after each report of its moves and keeps it: read before the manager had
// set it (which a loaded machine makes likely), Qt's frame stays the bare window until it moves.
#include <QRect>

class QWidget;

namespace testing_support {

// The window's rectangle with the manager's frame around it, in global coordinates; null while
// the manager has not framed it (or not on X11).
QRect ManagedFrame(const QWidget* window);

} // namespace testing_support
