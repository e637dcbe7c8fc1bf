/*
 * Finds the printed scene by peeling off one background after the other: what is not white paper
 * is the scene, and what is not dark blue within it is the picture. Points in the picture are then
 * compared with the colours of the quadrant image. The first mismatch ends the search with its
 * reason in why, which must not be null.
 */
#include "PrintedScene.h"

#include <QColor>
#include <cstdlib>

namespace testing_support {
namespace {

// The tolerance holds for each channel and includes its limits: 220 within 16 accepts 204 to 236.
bool Near(QRgb c, int r, int g, int b, int tolerance)
{
  return std::abs(qRed(c) - r) <= tolerance && std::abs(qGreen(c) - g) <= tolerance &&
         std::abs(qBlue(c) - b) <= tolerance;
}

// Starts from a null rectangle and grows by each differing pixel, so it stays empty when none
// differs.
QRect BoundsOfOther(const QImage& page, const QRect& within, QRgb colour, int tolerance)
{
  QRect bounds;
  for (int y = within.top(); y <= within.bottom(); ++y)
    for (int x = within.left(); x <= within.right(); ++x)
      if (!Near(page.pixel(x, y), qRed(colour), qGreen(colour), qBlue(colour), tolerance))
        bounds |= QRect(x, y, 1, 1);
  return bounds;
}

} // namespace

std::optional<PrintedScene> findPrintedQuadrants(const QImage& page, int tolerance, QString* why)
{
  PrintedScene scene;
  scene.ink = BoundsOfOther(page, page.rect(), qRgb(255, 255, 255), tolerance);
  if (scene.ink.isEmpty()) {
    *why = QStringLiteral("the page is blank");
    return std::nullopt;
  }
  // Sampled two pixels inside the corner, away from the scene's outermost edge.
  const QRgb corner = page.pixel(scene.ink.topLeft() + QPoint(2, 2));
  if (!Near(corner, 0, 0, 128, tolerance)) {
    *why = QStringLiteral("the scene's corner is %1, not the dark blue background").arg(QColor(corner).name());
    return std::nullopt;
  }
  scene.picture = BoundsOfOther(page, scene.ink, qRgb(0, 0, 128), tolerance);
  if (scene.picture.isEmpty()) {
    *why = QStringLiteral("the scene shows no picture");
    return std::nullopt;
  }
  const struct {
    const char* where;
    double x, y;
    int r, g, b;
  } quadrants[] = {
    {"top-left", 0.1, 0.1, 220, 0, 0},
    {"top-right", 0.9, 0.1, 0, 200, 0},
    {"bottom-left", 0.1, 0.9, 0, 0, 230},
    {"centre", 0.5, 0.5, 250, 220, 0},
  };
  for (const auto& q : quadrants) {
    // Shares of the picture's size make the check independent of the print's scale: at 160 by 120,
    // top-left is read 16 across and 12 down.
    const QRgb c = page.pixel(scene.picture.left() + int(q.x * scene.picture.width()),
                              scene.picture.top() + int(q.y * scene.picture.height()));
    if (!Near(c, q.r, q.g, q.b, tolerance)) {
      *why = QStringLiteral("the picture's %1 is %2").arg(q.where, QColor(c).name());
      return std::nullopt;
    }
  }
  return scene;
}

} // namespace testing_support
