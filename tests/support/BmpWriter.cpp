/*
 * Builds BMP files in memory by appending little-endian fields to a byte array, so the order of
 * the calls is the layout of the file. One encoder derives its sizes and offsets from a QImage;
 * the other takes the caller's header fields and stored pixels as they stand and computes just the
 * sizes and, unless one is given, the data offset. Helpers supply padded rows for the second and a
 * picture whose colours tell its corners apart.
 */
#include "BmpWriter.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <vector>

namespace testing_support {
namespace {

void put16(QByteArray& out, quint16 v)
{
  char b[2];
  qToLittleEndian(v, b);
  out.append(b, 2);
}
void put32(QByteArray& out, quint32 v)
{
  char b[4];
  qToLittleEndian(v, b);
  out.append(b, 4);
}

} // namespace

QByteArray encodeBmp(const QImage& source, const BmpOptions& options)
{
  const bool indexed = options.bitsPerPixel == 8;
  const QImage image =
    indexed ? source.convertToFormat(QImage::Format_Indexed8) : source.convertToFormat(QImage::Format_RGB888);
  const int width = image.width();
  const int height = image.height();
  // Rows are rounded up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 =
  // 4 words, so 16 bytes.
  const int rowBytes = ((width * options.bitsPerPixel + 31) / 32) * 4;
  const quint32 paletteBytes = indexed ? 256 * 4 : 0;
  // File header, info header, then palette: 54 for a 24-bit file, 1078 for an 8-bit one.
  const quint32 dataOffset = 14 + 40 + paletteBytes;
  const quint32 imageBytes = quint32(rowBytes) * quint32(height);

  QByteArray out;
  out.append("BM", 2);
  put32(out, dataOffset + imageBytes);
  put32(out, 0);
  put32(out, dataOffset);
  put32(out, 40);
  put32(out, quint32(width));
  put32(out, quint32(options.topDown ? -height : height));
  put16(out, 1);
  put16(out, quint16(options.bitsPerPixel));
  put32(out, 0); // uncompressed
  put32(out, imageBytes);
  put32(out, 2835);
  put32(out, 2835);
  put32(out, indexed ? 256 : 0);
  put32(out, 0);
  if (indexed) {
    const QVector<QRgb> table = image.colorTable();
    // The header announces 256 colours, so a shorter table is filled up with black; otherwise the
    // pixels would start before dataOffset.
    for (int i = 0; i < 256; ++i) {
      const QRgb c = i < table.size() ? table[i] : 0;
      out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
    }
  }
  // One buffer serves all rows. The loop writes no byte past the last pixel, so the padding keeps
  // its zeros.
  std::vector<char> row(size_t(rowBytes), 0);
  for (int r = 0; r < height; ++r) {
    const int y = options.topDown ? r : height - 1 - r;
    const uchar* line = image.constScanLine(y);
    for (int x = 0; x < width; ++x) {
      if (indexed) {
        row[size_t(x)] = char(line[x]);
      } else {
        // RGB888 stores red first and the file wants blue first, so the outer two bytes change
        // places.
        row[size_t(3 * x)] = char(line[3 * x + 2]);
        row[size_t(3 * x + 1)] = char(line[3 * x + 1]);
        row[size_t(3 * x + 2)] = char(line[3 * x]);
      }
    }
    out.append(row.data(), rowBytes);
  }
  return out;
}

bool writeBmp(const QString& path, const QImage& image, const BmpOptions& options)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(encodeBmp(image, options)) >= 0;
}

QByteArray encodeRawBmp(const RawBmp& bmp)
{
  const bool core = bmp.headerSize == 12;
  QByteArray info;
  if (core) {
    put16(info, quint16(bmp.width));
    put16(info, quint16(bmp.height));
    put16(info, bmp.planes);
    put16(info, bmp.bitsPerPixel);
  } else {
    put32(info, quint32(bmp.width));
    put32(info, quint32(bmp.height));
    put16(info, bmp.planes);
    put16(info, bmp.bitsPerPixel);
    put32(info, bmp.compression);
    put32(info, quint32(bmp.pixels.size()));
    put32(info, 2835);
    put32(info, 2835);
    put32(info, bmp.colorsUsed);
    put32(info, 0);
  }
  for (const quint32 mask : bmp.masks)
    put32(info, mask);
  // Masks stay after a 40-byte header; every other header is cut or padded to its size.
  const int fieldBytes = int(bmp.headerSize) - 4;
  // headerSize counts its own 4 bytes, which are written later. For 108 the target is 104: 36
  // bytes of fields and 12 of masks get 56 zeros. For 40 the fields fill the 36 exactly and masks
  // may run past.
  if (info.size() < fieldBytes)
    info.append(QByteArray(fieldBytes - info.size(), '\0'));
  else if (bmp.headerSize != 40)
    info.truncate(fieldBytes);

  QByteArray palette;
  for (const QRgb c : bmp.palette) {
    palette.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
    if (!core)
      palette.append('\0');
  }
  const quint32 naturalOffset = quint32(14 + 4 + info.size() + palette.size());
  const quint32 offset = bmp.dataOffset.value_or(naturalOffset);

  QByteArray out;
  out.append("BM", 2);
  // An offset that points too early leaves the pixels right after the palette, so the size counts
  // from whichever offset is larger.
  put32(out, quint32(std::max<qint64>(offset, naturalOffset) + bmp.pixels.size()));
  put32(out, 0);
  put32(out, offset);
  put32(out, bmp.headerSize);
  out.append(info).append(palette);
  if (offset > naturalOffset)
    out.append(QByteArray(int(offset - naturalOffset), '\0'));
  out.append(bmp.pixels);
  return out;
}

QByteArray paddedRows(const std::vector<QByteArray>& rows)
{
  QByteArray out;
  // The outer remainder keeps full rows unpadded: 5 bytes get 3 zeros, 8 bytes get (4 - 0) % 4 =
  // 0.
  for (const QByteArray& row : rows)
    out.append(row).append(QByteArray((4 - row.size() % 4) % 4, '\0'));
  return out;
}

QImage quadrantImage(int width, int height)
{
  QImage image(width, height, QImage::Format_RGB888);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool right = x >= width / 2;
      const bool bottom = y >= height / 2;
      QRgb c = !bottom ? (right ? qRgb(0, 200, 0) : qRgb(220, 0, 0)) : (right ? qRgb(255, 255, 255) : qRgb(0, 0, 230));
      // Strict bounds around the middle: at 160 by 120 the yellow covers x 61 to 99 and y 46 to
      // 74.
      if (std::abs(x - width / 2) < width / 8 && std::abs(y - height / 2) < height / 8)
        c = qRgb(250, 220, 0);
      image.setPixel(x, y, c);
    }
  return image;
}

} // namespace testing_support
