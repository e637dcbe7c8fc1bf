#include "framework/window/ServerPlace.h"

#include <QWidget>
#include <QX11Info>

#include <X11/Xlib.h>

namespace fw {

void SyncPlaceWithServer(QWidget& window)
{
  if (!QX11Info::isPlatformX11() || !window.isWindow() || !window.testAttribute(Qt::WA_WState_Created))
    return;
  Display* display = QX11Info::display();
  int x = 0, y = 0;
  ::Window child = 0;
  // A round trip: the server has done every request Qt sent before, its own moves included.
  if (!XTranslateCoordinates(display, ::Window(window.winId()), DefaultRootWindow(display), 0, 0, &x, &y, &child))
    return;
  const QPoint shown = QPoint(x, y) / window.devicePixelRatioF();
  const QPoint recorded = window.geometry().topLeft();
  if (shown != recorded)
    // Asked to move where it already is, the window manager answers with the true place.
    window.move(window.pos() + shown - recorded);
}

} // namespace fw
