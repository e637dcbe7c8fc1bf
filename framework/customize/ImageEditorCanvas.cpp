/*
 * Paints an image as a grid of magnified cells and turns mouse events into edits of its pixels. A
 * left press on a pixel takes a snapshot and applies the tool, moves apply it again for the tools
 * that follow the pointer, and the release merely ends the drag, as the pixels are already
 * changed. Edits go straight into m_image and are followed by a repaint and ImageChanged, while
 * picking a colour changes m_colour and emits ColourPicked instead.
 */
#include "framework/customize/ImageEditorCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <optional>

namespace fw {
namespace {

constexpr int kPreferredCell = 16;

bool isShape(ImageEditorCanvas::Tool tool)
{
  using T = ImageEditorCanvas::Tool;
  return tool == T::Line || tool == T::Rectangle || tool == T::Ellipse;
}

} // namespace

ImageEditorCanvas::ImageEditorCanvas(const QImage& image, QWidget* parent)
  : QWidget(parent), m_image(image.convertToFormat(QImage::Format_ARGB32))
{
  setObjectName(QStringLiteral("ImageEditorCanvas"));
  setMouseTracking(false);
  setCursor(Qt::CrossCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ImageEditorCanvas::sizeHint() const
{
  // The extra pixel holds the closing grid line: a 16 by 16 image asks for 257 by 257.
  return m_image.size() * kPreferredCell + QSize(1, 1);
}

void ImageEditorCanvas::SetColour(const QColor& colour)
{
  m_colour = colour;
}

int ImageEditorCanvas::CellSize() const
{
  if (m_image.isNull())
    return kPreferredCell;
  // The largest whole cell that fits both ways beside the closing grid line: 16 by 15 pixels in a
  // 257 by 257 widget give min(16, 17) = 16. It is at least 1 because PixelAt divides by it.
  return std::max(1, std::min((width() - 1) / m_image.width(), (height() - 1) / m_image.height()));
}

QPoint ImageEditorCanvas::PointOfPixel(QPoint pixel) const
{
  return pixel * CellSize() + QPoint(CellSize() / 2, CellSize() / 2);
}

std::optional<QPoint> ImageEditorCanvas::PixelAt(QPoint point) const
{
  const QPoint pixel(point.x() / CellSize(), point.y() / CellSize());
  // Integer division rounds towards zero, so x = -3 would land in column 0; the sign is therefore
  // tested on the point itself.
  if (point.x() < 0 || point.y() < 0 || !m_image.rect().contains(pixel))
    return std::nullopt;
  return pixel;
}

void ImageEditorCanvas::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  const int cell = CellSize();
  for (int y = 0; y < m_image.height(); ++y)
    for (int x = 0; x < m_image.width(); ++x) {
      const QRect square(x * cell, y * cell, cell, cell);
      const QColor colour = QColor::fromRgba(m_image.pixel(x, y));
      // Clear pixels show as a light checkerboard, as image editors draw transparency.
      p.fillRect(square, (x + y) % 2 ? QColor(255, 255, 255) : QColor(214, 214, 214));
      // Painted over the checkerboard with blending, so a half-clear colour lets it show through.
      p.fillRect(square, colour);
    }
  p.setPen(QColor(160, 160, 160));
  for (int i = 0; i <= m_image.width(); ++i)
    p.drawLine(i * cell, 0, i * cell, m_image.height() * cell);
  for (int i = 0; i <= m_image.height(); ++i)
    p.drawLine(0, i * cell, m_image.width() * cell, i * cell);
}

void ImageEditorCanvas::mousePressEvent(QMouseEvent* event)
{
  const std::optional<QPoint> pixel = PixelAt(event->pos());
  if (event->button() != Qt::LeftButton || !pixel)
    return;
  m_bDragging = true;
  m_shapeStart = *pixel;
  m_beforeShape = m_image;
  ApplyTool(*pixel);
}

void ImageEditorCanvas::mouseMoveEvent(QMouseEvent* event)
{
  const std::optional<QPoint> pixel = PixelAt(event->pos());
  // Off the image the drag stays on but draws nothing, so a shape keeps the last end it had
  // inside.
  if (!m_bDragging || !pixel)
    return;
  // Fill and PickColour act on the press alone.
  if (m_tool == Tool::Pencil || m_tool == Tool::Erase || isShape(m_tool))
    ApplyTool(*pixel);
}

void ImageEditorCanvas::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton)
    m_bDragging = false;
}

void ImageEditorCanvas::ApplyTool(QPoint pixel)
{
  switch (m_tool) {
  case Tool::Pencil:
    m_image.setPixel(pixel, m_colour.rgba());
    break;
  case Tool::Erase:
    m_image.setPixel(pixel, qRgba(0, 0, 0, 0));
    break;
  case Tool::Fill:
    FloodFill(pixel);
    break;
  case Tool::PickColour:
    m_colour = QColor::fromRgba(m_image.pixel(pixel));
    emit ColourPicked(m_colour);
    // The image is unchanged, so the repaint and ImageChanged are skipped.
    return;
  case Tool::Line:
  case Tool::Rectangle:
  case Tool::Ellipse:
    DrawShape(m_shapeStart, pixel);
    break;
  }
  update();
  emit ImageChanged(m_image);
}

void ImageEditorCanvas::DrawShape(QPoint from, QPoint to)
{
  // Starting again from the snapshot wipes the outline drawn for the previous pointer position.
  m_image = m_beforeShape;
  QPainter p(&m_image);
  // Writes the colour with its alpha as it is instead of blending, matching what setPixel does for
  // the pencil.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(m_colour, 0));
  p.setBrush(Qt::NoBrush);
  // Both corner pixels belong to the shape; the painter's outline adds one pixel to the size.
  const QRect box = QRect(from, to).normalized().adjusted(0, 0, -1, -1);
  if (m_tool == Tool::Line)
    p.drawLine(from, to);
  else if (m_tool == Tool::Rectangle)
    p.drawRect(box);
  else
    p.drawEllipse(box);
}

void ImageEditorCanvas::FloodFill(QPoint start)
{
  const QRgb target = m_image.pixel(start);
  const QRgb replacement = m_colour.rgba();
  // Without this return, filled pixels would still match target and their neighbours could be
  // pushed without end.
  if (target == replacement)
    return;
  QList<QPoint> pending{start};
  while (!pending.isEmpty()) {
    // A list used as a stack avoids deep recursion on large areas. A pixel can be pushed more than
    // once and points past the edge are pushed too; the test after popping drops both.
    const QPoint at = pending.takeLast();
    if (!m_image.rect().contains(at) || m_image.pixel(at) != target)
      continue;
    m_image.setPixel(at, replacement);
    pending << at + QPoint(1, 0) << at - QPoint(1, 0) << at + QPoint(0, 1) << at - QPoint(0, 1);
  }
}

} // namespace fw
