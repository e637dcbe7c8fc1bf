/*
 * Draws small window, menu and arrow symbols as shapes of one colour inside a given box. DrawGlyph
 * centres a square of 6 or 8 pixels in the box and lays each shape out from that square. The
 * painter's state is saved and restored around the drawing, so callers get their pen, brush and
 * render hints back.
 */
#include "framework/looks/Glyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace fw {
namespace {

// A square of side pixels in the middle of box, on whole pixels so that lines stay sharp.
QRectF centredSquare(const QRect& box, int side)
{
  // The integer division drops a half pixel: a side of 8 in a width of 17 starts 4 pixels in, with
  // 5 left on the other side.
  return QRectF(box.x() + (box.width() - side) / 2, box.y() + (box.height() - side) / 2, side, side);
}

void drawTriangle(QPainter* p, const QRectF& s, bool pointsRight)
{
  QPainterPath path;
  if (pointsRight) {
    path.moveTo(s.left() + s.width() * 0.3, s.top());
    path.lineTo(s.left() + s.width() * 0.8, s.center().y());
    path.lineTo(s.left() + s.width() * 0.3, s.bottom());
  } else {
    path.moveTo(s.left(), s.top() + s.height() * 0.3);
    path.lineTo(s.right(), s.top() + s.height() * 0.3);
    path.lineTo(s.center().x(), s.top() + s.height() * 0.8);
  }
  path.closeSubpath();
  // Takes its colour from the pen, which therefore has to be set before the call.
  p->fillPath(path, p->pen().color());
}

} // namespace

void DrawGlyph(QPainter* p, const QRect& box, Glyph glyph, const QColor& colour)
{
  p->save();
  // Window glyphs are upright boxes and bars: they stay sharp on whole pixels.
  const bool boxy = glyph == Glyph::Minimize || glyph == Glyph::Maximize || glyph == Glyph::Restore;
  p->setRenderHint(QPainter::Antialiasing, !boxy);
  p->setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p->setBrush(Qt::NoBrush);
  // The shorter side of the box decides: 16 by 13 gets a square of 6, 14 by 14 one of 8.
  const QRectF s = centredSquare(box, std::min(box.width(), box.height()) >= 14 ? 8 : 6);
  switch (glyph) {
  case Glyph::Close:
    p->drawLine(s.topLeft(), s.bottomRight());
    p->drawLine(s.topRight(), s.bottomLeft());
    break;
  case Glyph::Minimize:
    p->fillRect(QRectF(s.left(), s.bottom() - 1, s.width(), 2), colour);
    break;
  case Glyph::Maximize:
    p->setPen(QPen(colour, 1));
    // A one-pixel outline covers one pixel more than its rectangle measures, so filling a square
    // of 8 takes a rectangle of 7.
    p->drawRect(s.adjusted(0, 0, -1, -1));
    p->fillRect(QRectF(s.left(), s.top(), s.width(), 2), colour);
    break;
  case Glyph::Restore: {
    // The window behind shows only its top and right edges.
    p->setPen(QPen(colour, 1));
    // With a side of 8 the front window is 5 by 5, at the left and 3 pixels down, which leaves
    // room above and to the right for the one behind.
    const QRectF front(s.left(), s.top() + 3, s.width() - 3, s.height() - 3);
    p->drawRect(front.adjusted(0, 0, -1, -1));
    p->fillRect(QRectF(front.left(), front.top(), front.width(), 2), colour);
    p->fillRect(QRectF(s.left() + 3, s.top(), s.width() - 3, 2), colour);
    p->drawLine(QPointF(s.right() - 1, s.top()), QPointF(s.right() - 1, s.bottom() - 3));
    break;
  }
  case Glyph::Check: {
    QPainterPath path;
    path.moveTo(s.left(), s.center().y());
    path.lineTo(s.left() + s.width() * 0.38, s.bottom() - 1);
    path.lineTo(s.right(), s.top() + 1);
    p->setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p->drawPath(path);
    break;
  }
  case Glyph::RadioDot:
    // Without a pen the dot is exactly 6 pixels across: it fills the smaller square and does not
    // grow with the larger one.
    p->setPen(Qt::NoPen);
    p->setBrush(colour);
    p->drawEllipse(s.center(), 3.0, 3.0);
    break;
  case Glyph::ArrowRight:
  case Glyph::ArrowDown:
    drawTriangle(p, s, glyph == Glyph::ArrowRight);
    break;
  }
  p->restore();
}

} // namespace fw
