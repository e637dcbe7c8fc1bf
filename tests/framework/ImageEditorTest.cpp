// The image editor's canvas: what each drawing tool does to the pixels under a press and drag.
#include "framework/customize/ImageEditorCanvas.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Tool = fw::ImageEditorCanvas::Tool;
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);

// Compares whole ARGB values. qRgb gives alpha 255, so a pixel that was erased or blended counts
// as neither colour.
int CountOf(const QImage& image, QRgb colour)
{
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      count += image.pixel(x, y) == colour;
  return count;
}

// A move with the left button held (QTest's moves carry no button).
void DragTo(fw::ImageEditorCanvas& canvas, QPoint pixel)
{
  // Cases speak in image pixels and the canvas says where each one lies in the widget, so they
  // hold at whatever scale it draws.
  const QPoint at = canvas.PointOfPixel(pixel);
  QMouseEvent move(QEvent::MouseMove, at, canvas.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&canvas, &move);
}

// Presses on pixel from, drags to pixel to and releases, as the user does.
void Drag(fw::ImageEditorCanvas& canvas, QPoint from, QPoint to)
{
  QTest::mousePress(&canvas, Qt::LeftButton, {}, canvas.PointOfPixel(from));
  // One stop half way makes the drag more than a jump. QPoint division rounds, so the rectangle's
  // (2,2) to (5,4) stops at (4,3), and an outline left over from there would redden (3,3), which
  // has to stay white.
  DragTo(canvas, (from + to) / 2);
  DragTo(canvas, to);
  QTest::mouseRelease(&canvas, Qt::LeftButton, {}, canvas.PointOfPixel(to));
}

TEST(ImageEditorCanvas, EachToolChangesThePixelsItShould)
{
  // A format with an alpha channel, because erasing is checked by alpha 0. At 16 by 16 there are
  // 256 pixels, 255 of them white beside the dot.
  QImage start(16, 16, QImage::Format_ARGB32);
  start.fill(kWhite);
  start.setPixel(7, 7, qRgb(0, 0, 255)); // a blue dot the fill has to go round

  const struct {
    const char* what;
    Tool tool;
    QPoint from, to;
    // Gets the canvas as well as the image, since picking a colour shows in the canvas's colour
    // and not in the pixels.
    std::function<void(const QImage&, const fw::ImageEditorCanvas&)> check;
  } cases[] = {
    {"pencil stroke",
     Tool::Pencil,
     {1, 1},
     {1, 5},
     [](const QImage& i, auto&) {
       EXPECT_EQ(i.pixel(1, 1), kRed);
       EXPECT_EQ(i.pixel(1, 5), kRed);
       // The stops are (1,1), (1,3) and (1,5); the pixels between them stay white.
       EXPECT_EQ(CountOf(i, kRed), 3) << "the pixels under the pointer's stops";
     }},
    {"fill",
     Tool::Fill,
     {0, 0},
     {0, 0},
     [](const QImage& i, auto&) {
       EXPECT_EQ(CountOf(i, kRed), 255);
       EXPECT_EQ(i.pixel(7, 7), qRgb(0, 0, 255));
     }},
    {"line",
     Tool::Line,
     {0, 0},
     {15, 15},
     [](const QImage& i, auto&) {
       // The diagonal runs through (7,7), so the count reaches 16 only if the line covers the dot.
       EXPECT_EQ(CountOf(i, kRed), 16) << "the whole diagonal, over the blue dot too";
       EXPECT_EQ(i.pixel(15, 15), kRed);
     }},
    {"rectangle",
     Tool::Rectangle,
     {2, 2},
     {5, 4},
     [](const QImage& i, auto&) {
       // Two rows of 4 and, between them, the 2 ends of the middle row: 4 + 4 + 2 = 10.
       EXPECT_EQ(CountOf(i, kRed), 10) << "the outline of 4 by 3 pixels";
       EXPECT_EQ(i.pixel(2, 2), kRed);
       EXPECT_EQ(i.pixel(5, 4), kRed);
       EXPECT_EQ(i.pixel(3, 3), kWhite);
     }},
    {"ellipse",
     Tool::Ellipse,
     {0, 0},
     {15, 15},
     [](const QImage& i, auto&) {
       // A lower bound only, as the exact number of pixels depends on how the curve is rounded.
       EXPECT_GT(CountOf(i, kRed), 30);
       EXPECT_EQ(i.pixel(0, 0), kWhite) << "corners lie outside";
       EXPECT_EQ(i.pixel(4, 8), kWhite) << "the inside stays";
       EXPECT_EQ(i.pixel(0, 8), kRed);
     }},
    {"erase", Tool::Erase, {3, 3}, {3, 3}, [](const QImage& i, auto&) { EXPECT_EQ(qAlpha(i.pixel(3, 3)), 0); }},
    {"colour pick",
     Tool::PickColour,
     {7, 7},
     {7, 7},
     [](const QImage& i, const fw::ImageEditorCanvas& c) {
       // The loop sets red before the drag, so blue can come only from the pixel picked.
       EXPECT_EQ(c.Colour(), QColor(0, 0, 255));
       EXPECT_EQ(CountOf(i, kWhite), 255) << "picking leaves the image";
     }},
  };
  for (const auto& c : cases) {
    // Each case gets a canvas of its own, so no tool sees what another drew.
    fw::ImageEditorCanvas canvas(start);
    canvas.resize(canvas.sizeHint());
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    canvas.SetTool(c.tool);
    canvas.SetColour(QColor(kRed));
    Drag(canvas, c.from, c.to);
    SCOPED_TRACE(c.what);
    c.check(canvas.Image(), canvas);
  }
}

} // namespace
