#pragma once
// A small image shown magnified, one square a pixel, drawn on with the mouse: pencil, flood fill,
// line, rectangle, ellipse, colour pick and erase. Shapes follow the pointer while the button is
// held and are kept when it is released. Erasing makes pixels clear.
#include <QImage>
#include <QWidget>
#include <optional>

namespace fw {

class ImageEditorCanvas : public QWidget {
  Q_OBJECT
public:
  enum class Tool { Pencil, Fill, Line, Rectangle, Ellipse, PickColour, Erase };

  explicit ImageEditorCanvas(const QImage& image, QWidget* parent = nullptr);

  QImage Image() const { return m_image; }
  void SetTool(Tool tool) { m_tool = tool; }
  void SetColour(const QColor& colour);
  QColor Colour() const { return m_colour; }
  // The widget point at the centre of pixel (x, y).
  QPoint PointOfPixel(QPoint pixel) const;

  QSize sizeHint() const override;

signals:
  void ImageChanged(const QImage& image);
  void ColourPicked(const QColor& colour);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  int CellSize() const;
  std::optional<QPoint> PixelAt(QPoint point) const;
  void ApplyTool(QPoint pixel);
  void DrawShape(QPoint from, QPoint to);
  void FloodFill(QPoint start);

  QImage m_image;
  QImage m_beforeShape; // the image as it was when the shape's drag began
  QPoint m_shapeStart;
  bool m_bDragging = false;
  Tool m_tool = Tool::Pencil;
  QColor m_colour = Qt::black;
};

} // namespace fw
