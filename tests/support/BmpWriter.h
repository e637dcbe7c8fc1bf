#pragma once
// Writes small bitmap fixtures: uncompressed 24-bit or 8-bit files with a 40-byte header,
// bottom-up by default, from a QImage (8-bit files take the image's colour table).
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

namespace testing_support {

struct BmpOptions {
  int bitsPerPixel = 24; // 24, or 8 with a palette built from the image's colours
  bool topDown = false;  // a negative height in the header
};

QByteArray encodeBmp(const QImage& image, const BmpOptions& options = {});
bool writeBmp(const QString& path, const QImage& image, const BmpOptions& options = {});

// A bitmap put together field by field, for the files no ordinary writer makes: other headers,
// colour masks, run-length data, fields that lie. Fields are written as given, unchecked.
struct RawBmp {
  quint32 headerSize = 40; // 12 writes the OS/2 1.x layout; larger ones are zero past the masks
  qint32 width = 1;
  qint32 height = 1;
  quint16 planes = 1;
  quint16 bitsPerPixel = 24;
  quint32 compression = 0;
  quint32 colorsUsed = 0;
  std::vector<quint32> masks;        // red, green, blue[, alpha]: inside a larger header, after a 40-byte one
  std::vector<QRgb> palette;         // BGR0 entries (BGR for a 12-byte header)
  QByteArray pixels;                 // as the file stores them
  std::optional<quint32> dataOffset; // default: right after the palette
};
QByteArray encodeRawBmp(const RawBmp& bmp);
// Pixel rows as a bitmap stores them, each padded to a multiple of four bytes.
QByteArray paddedRows(const std::vector<QByteArray>& rows);

// An image whose four quadrants have distinct colours (top-left red, top-right green,
// bottom-left blue, bottom-right white) and a yellow centre: shows flips and channel swaps.
QImage quadrantImage(int width, int height);

} // namespace testing_support
