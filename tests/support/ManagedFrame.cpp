/*
 * Asks the X server for the frame widths the window manager published on the window, then for the
 * window's place and size, and adds the two up. A failed query or a missing top edge gives a null
 * rectangle.
 */
#include "ManagedFrame.h"

#include <QWidget>
#include <QX11Info>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace testing_support {

QRect ManagedFrame(const QWidget* window)
{
  // winId() would create a native window for a widget that has none, so this is checked first.
  if (!QX11Info::isPlatformX11() || !window->isVisible() || !window->testAttribute(Qt::WA_WState_Created))
    return {};
  Display* display = QX11Info::display();
  const ::Window id = window->winId();
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  if (XGetWindowProperty(display, id, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) !=
      Success)
    return {};
  long edge[4] = {}; // left, right, top, bottom
  // Xlib hands over 32-bit items as an array of long, even where long has 64 bits.
  if (data && type == XA_CARDINAL && format == 32 && count == 4)
    for (int i = 0; i < 4; ++i)
      edge[i] = reinterpret_cast<long*>(data)[i];
  if (data)
    XFree(data);
  if (edge[2] <= 0)
    return {};
  int x = 0, y = 0, inParentX = 0, inParentY = 0;
  ::Window child = 0, root = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (!XTranslateCoordinates(display, id, DefaultRootWindow(display), 0, 0, &x, &y, &child) ||
      !XGetGeometry(display, id, &root, &inParentX, &inParentY, &width, &height, &border, &depth))
    return {};
  // A 400 by 300 window at (110, 130) with edges 5, 5, 25, 5 gives (105, 105), 410 by 330.
  return QRect(int(x - edge[0]), int(y - edge[2]), int(width + edge[0] + edge[1]), int(height + edge[2] + edge[3]));
}

} // namespace testing_support
