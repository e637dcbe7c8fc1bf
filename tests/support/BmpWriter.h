#pragma once
// Writes small bitmap fixtures: uncompressed 24-bit or 8-bit files with a 40-byte header,
// bottom-up by default, from a QImage (8-bit files take the image's colour table).
#include <QByteArray>
#include <QImage>
#include <QString>

namespace testing_support {

struct BmpOptions {
  int bitsPerPixel = 24; // 24, or 8 with a palette built from the image's colours
  bool topDown = false;  // a negative height in the header
};

QByteArray encodeBmp(const QImage& image, const BmpOptions& options = {});
bool writeBmp(const QString& path, const QImage& image, const BmpOptions& options = {});

// An image whose four quadrants have distinct colours (top-left red, top-right green,
// bottom-left blue, bottom-right white) and a yellow centre: shows flips and channel swaps.
QImage quadrantImage(int width, int height);

} // namespace testing_support
