/*
 * Builds, shapes and paints the marker windows, and tells which arrow lies under a point. Both
 * public constructors end in the private one, which fixes the size and then cuts the window's
 * mask. CellOf is the one source of geometry: the mask, the painting and the hit test all go
 * through it, so they agree on where an arrow is. The caller moves the window, asks SideAt for the
 * arrow at a position and passes the answer to SetHot, which repaints the marker when the answer
 * changes.
 */
#include "framework/docking/DockMarkerWindow.h"

#include <QBitmap>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace fw {
namespace {

constexpr int kRadius = 5;

Qt::WindowFlags OverlayFlags()
{
  // Bypassing the window manager keeps the marker above everything and out of task lists.
  return Qt::Tool | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint | Qt::WindowStaysOnTopHint |
         Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput;
}

// A small window with a band along side: where the pane would lie.
void PaintWindowGlyph(QPainter& p, const QRect& glyph, std::optional<DockSide> side, const QColor& frame,
                      const QColor& band, const QColor& face)
{
  p.setPen(Qt::NoPen);
  p.setBrush(face);
  p.drawRect(glyph);
  if (side) {
    p.setBrush(band);
    // The band takes a third of the glyph across its side: a glyph 16 pixels wide gets a band of 5
    // at the left or right.
    p.drawRect(BandAlong(glyph, *side, IsVertical(*side) ? glyph.width() / 3 : glyph.height() / 3));
  }
  p.setPen(QPen(frame, 1));
  p.setBrush(Qt::NoBrush);
  // A one pixel pen draws a rectangle one pixel wider and higher than its size, so the size is
  // reduced to keep the frame inside the glyph.
  p.drawRect(glyph.adjusted(0, 0, -1, -1));
  // The glyph's caption line.
  p.drawLine(glyph.left(), glyph.top() + 2, glyph.right(), glyph.top() + 2);
}

void PaintArrow(QPainter& p, const QRect& cell, DockSide side, const QColor& color)
{
  const QPointF c = QRectF(cell).center();
  // All measures scale with the cell. In a cell of 36 the tip lies 14.4 pixels from the centre,
  // the base 4.68 pixels nearer to it, and the base reaches 5.4 pixels to either side of the axis.
  const qreal reach = cell.width() * 0.40, half = cell.width() * 0.15, depth = cell.width() * 0.13;
  QPolygonF arrow;
  switch (side) {
  case DockSide::Left:
    arrow << QPointF(c.x() - reach, c.y()) << QPointF(c.x() - reach + depth, c.y() - half)
          << QPointF(c.x() - reach + depth, c.y() + half);
    break;
  case DockSide::Right:
    arrow << QPointF(c.x() + reach, c.y()) << QPointF(c.x() + reach - depth, c.y() - half)
          << QPointF(c.x() + reach - depth, c.y() + half);
    break;
  case DockSide::Top:
    arrow << QPointF(c.x(), c.y() - reach) << QPointF(c.x() - half, c.y() - reach + depth)
          << QPointF(c.x() + half, c.y() - reach + depth);
    break;
  case DockSide::Bottom:
    arrow << QPointF(c.x(), c.y() + reach) << QPointF(c.x() - half, c.y() + reach - depth)
          << QPointF(c.x() + half, c.y() + reach - depth);
    break;
  }
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(arrow);
}

} // namespace

DockMarkerWindow::DockMarkerWindow(DockSide side) : DockMarkerWindow(false, {side}) {}

DockMarkerWindow::DockMarkerWindow(const std::vector<DockSide>& sides) : DockMarkerWindow(true, sides) {}

DockMarkerWindow::DockMarkerWindow(bool centre, std::vector<DockSide> sides)
  : QWidget(nullptr, OverlayFlags()), m_centre(centre), m_sides(std::move(sides))
{
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_X11DoNotAcceptFocus);
  // The centre group is a grid of three by three cells, 108 pixels square; a single arrow is one
  // cell of 36. The size must be set before UpdateShape, which makes its bitmap from size() and
  // clips the hub to rect().
  setFixedSize(m_centre ? QSize(3 * kCell, 3 * kCell) : QSize(kCell, kCell));
  UpdateShape();
}

QRect DockMarkerWindow::CellOf(DockSide side) const
{
  // A single arrow fills its window, whichever side it points to. In the centre group the arrows
  // take the middle cell of each edge, and the corner cells stay unused.
  if (!m_centre)
    return rect();
  switch (side) {
  case DockSide::Left:
    return QRect(0, kCell, kCell, kCell);
  case DockSide::Top:
    return QRect(kCell, 0, kCell, kCell);
  case DockSide::Right:
    return QRect(2 * kCell, kCell, kCell, kCell);
  case DockSide::Bottom:
    return QRect(kCell, 2 * kCell, kCell, kCell);
  }
  return {};
}

QRect DockMarkerWindow::HubCell() const
{
  return QRect(kCell, kCell, kCell, kCell);
}

void DockMarkerWindow::UpdateShape()
{
  // No compositor can be relied on, so the marker is opaque and its outline is a window shape.
  QBitmap shape(size());
  shape.fill(Qt::color0);
  QPainter p(&shape);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::color1);
  for (DockSide side : m_sides)
    p.drawRoundedRect(CellOf(side), kRadius, kRadius);
  // The hub grows by the corner radius on each side, from 36 to 46 pixels, so that it runs under
  // the rounded inner corners of the arrows and leaves no notches between them and the hub.
  if (m_centre) {
    p.drawRect(HubCell().adjusted(-kRadius, -kRadius, kRadius, kRadius).intersected(rect()));
  }
  // The painter has to let go of the bitmap before it is used as the mask.
  p.end();
  setMask(shape);
}

void DockMarkerWindow::CentreOn(const QPoint& globalCentre)
{
  move(globalCentre - QPoint(width() / 2, height() / 2));
}

std::optional<DockSide> DockMarkerWindow::SideAt(const QPoint& globalPos) const
{
  // A hidden marker keeps its position and would otherwise still answer for it.
  if (!isVisible())
    return std::nullopt;
  // The window has neither parent nor frame, so pos() is the global position of its top left
  // corner. Whole cells are tested, rounded corners included; the hub and sides that are not shown
  // give no answer.
  const QPoint local = globalPos - pos();
  for (DockSide side : m_sides)
    if (CellOf(side).contains(local))
      return side;
  return std::nullopt;
}

void DockMarkerWindow::SetHot(std::optional<DockSide> side)
{
  // This is called for each move of a drag, so an unchanged side must not cause a repaint.
  if (side == m_hot)
    return;
  m_hot = side;
  update();
}

void DockMarkerWindow::changeEvent(QEvent* event)
{
  // The colours are read from the palette at each paint, so a repaint is all that a new palette or
  // style needs.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
    update();
  QWidget::changeEvent(event);
}

void DockMarkerWindow::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  const QPalette& pal = palette();
  if (m_centre) {
    // The hub joins the arrows: a plate behind them in the window colour.
    p.fillRect(rect(), pal.color(QPalette::Dark));
    // This plate is one pixel smaller on each side than the hub in the mask, which leaves a dark
    // rim of one pixel around it.
    p.fillRect(HubCell()
                 .adjusted(-kRadius + 1, -kRadius + 1, kRadius - 1, kRadius - 1)
                 .intersected(rect().adjusted(1, 1, -1, -1)),
               pal.color(QPalette::Window));
    PaintWindowGlyph(p, HubCell().adjusted(9, 9, -9, -9), std::nullopt, pal.color(QPalette::Dark),
                     pal.color(QPalette::Highlight), pal.color(QPalette::Base));
  }
  p.setRenderHint(QPainter::Antialiasing);
  for (DockSide side : m_sides) {
    const bool hot = m_hot == side;
    const QRect cell = CellOf(side);
    QLinearGradient face(cell.topLeft(), cell.bottomLeft());
    face.setColorAt(0, hot ? pal.color(QPalette::Highlight).lighter(125) : pal.color(QPalette::Light));
    face.setColorAt(1, hot ? pal.color(QPalette::Highlight) : pal.color(QPalette::Button));
    p.setPen(QPen(pal.color(QPalette::Dark), 1));
    p.setBrush(face);
    // The half pixel inset puts the middle of the one pixel pen on pixel centres, so the straight
    // edges stay sharp under antialiasing.
    p.drawRoundedRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    const QColor ink = hot ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Highlight);
    const QColor glyphFrame = hot ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Dark);
    // The glyph consists of straight lines on whole pixels, so antialiasing is off for it and on
    // again for the slanted edges of the arrow.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The glyph leans away from its arrow, leaving the arrow room.
    const QPoint lean = (cell.center() - BandAlong(cell, side, 1).center()) / (cell.width() / 4);
    PaintWindowGlyph(p, cell.adjusted(10, 10, -10, -10).translated(lean), side, glyphFrame, ink,
                     hot ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    p.setRenderHint(QPainter::Antialiasing);
    PaintArrow(p, cell, side, hot ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::WindowText));
  }
}

} // namespace fw
