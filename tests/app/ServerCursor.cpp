/*
 * Warps the real pointer, then reads back the cursor image over one private X connection, opened
 * in the constructor and closed in the destructor; without that connection At returns a null
 * QVariant.
 */
#include "ServerCursor.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

ServerCursor::ServerCursor() : m_display(XOpenDisplay(nullptr)) {}

ServerCursor::~ServerCursor()
{
  if (m_display)
    XCloseDisplay(m_display);
}

QVariant ServerCursor::At(QPoint global)
{
  if (!m_display)
    return {};
  XWarpPointer(m_display, 0, DefaultRootWindow(m_display), 0, 0, 0, 0, global.x(), global.y());
  XSync(m_display, False);
  XFixesCursorImage* cursor = XFixesGetCursorImage(m_display);
  if (!cursor)
    return {};
  if (cursor->name) {
    // Copied first, because XFree releases the name along with the image.
    const QString name = QString::fromLatin1(cursor->name);
    XFree(cursor);
    return name;
  }
  QImage image(cursor->width, cursor->height, QImage::Format_ARGB32);
  for (int y = 0; y < cursor->height; ++y)
    for (int x = 0; x < cursor->width; ++x)
      image.setPixel(x, y, QRgb(cursor->pixels[y * cursor->width + x]));
  XFree(cursor);
  return image;
}
