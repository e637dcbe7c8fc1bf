// Hand-made files for what the conformance set does not cover: sizes that lie, indices beyond the
// palette, run-length streams that run off the picture or end early, truncated pixel data, and
// every row width of the byte-shuffling fast paths.
#include "BmpWriter.h"
#include "ReaderTestSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <climits>

using namespace reader_tests;
using testing_support::encodeRawBmp;
using testing_support::paddedRows;
using testing_support::RawBmp;

namespace {

// QRgb is laid out as alpha, red, green, blue from the top byte down, so the leading FF makes
// these opaque and they compare directly with QImage::pixel().
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kClear = 0;
// The order matters, as the streams below name colours by index: 0 red, 1 green, 2 blue, 3 white.
// Index 4 is the first one past the end.
const std::vector<QRgb> kPalette{kRed, kGreen, kBlue, kWhite};

// Every case writes to the same file name, so Truncate is needed to keep the tail of a longer
// earlier file out of a shorter one. The file is closed before reading so that buffered bytes
// reach the disk.
ReadOutcome readBytes(const QByteArray& bytes)
{
  const QString path = testing_support::scratchPath("edge.bmp");
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  file.close();
  return readChecked(path);
}

// Takes int so that values above 127 can be written without a narrowing error; the cast keeps
// their bit pattern. Zero bytes survive too, where a plain string literal would end at the first
// one.
QByteArray bytes(std::initializer_list<int> values)
{
  QByteArray out;
  for (const int v : values)
    out.append(char(v));
  return out;
}

// The stream is taken as given, with no end marker added, so a case can leave it out. It is read
// in pairs: a count and an index, or a zero followed by 0 for end of row, 1 for end of bitmap, 2
// for a skip right and up, or a larger number for that many literal indices.
RawBmp rle8(int width, int height, QByteArray stream)
{
  RawBmp bmp;
  bmp.width = width;
  bmp.height = height;
  bmp.bitsPerPixel = 8;
  bmp.compression = 1;
  bmp.palette = kPalette;
  bmp.pixels = std::move(stream);
  return bmp;
}

// Declares exactly as many colours as the palette holds, which is what makes a two-entry palette
// short: index 2 is then out of range. The caller pads the rows.
RawBmp indexed8(int width, int height, std::vector<QRgb> palette, QByteArray pixels)
{
  RawBmp bmp;
  bmp.width = width;
  bmp.height = height;
  bmp.bitsPerPixel = 8;
  bmp.palette = std::move(palette);
  bmp.colorsUsed = quint32(bmp.palette.size());
  bmp.pixels = std::move(pixels);
  return bmp;
}

// Changes only the size the header claims and leaves the pixel bytes alone, which is how the cases
// get a huge picture in a tiny file.
RawBmp withSize(RawBmp bmp, int width, int height)
{
  bmp.width = width;
  bmp.height = height;
  return bmp;
}

// Sets neither depth nor compression, so the defaults of RawBmp apply; the cases count on these
// being 24 bits, uncompressed.
RawBmp truecolour(int width, int height, QByteArray pixels)
{
  RawBmp bmp;
  bmp.width = width;
  bmp.height = height;
  bmp.pixels = std::move(pixels);
  return bmp;
}

struct Refused {
  const char* what;
  QByteArray file;
  const char* reason; // part of the message on VTK's output window
};

void PrintTo(const Refused& c, std::ostream* os)
{
  *os << c.what;
}

class RefusedFile : public testing::TestWithParam<Refused> {};

// Checking the reason as well as the empty result shows that a file was refused for the fault the
// case is about and not for some other one.
TEST_P(RefusedFile, GivesNoPictureAndSaysWhy)
{
  const ReadOutcome outcome = readBytes(GetParam().file);
  EXPECT_TRUE(outcome.empty());
  EXPECT_NE(outcome.messages.find(GetParam().reason), std::string::npos) << outcome.messages;
}

// Each file should have one fault, so that its reason is the one reported. The most negative
// height has no positive counterpart in an int, so negating it to count rows would overflow. The
// 16 x 10000000 picture would need 160 million bytes and has 16.
std::vector<Refused> refusedCases()
{
  // Used only for its first 30 bytes: the 14-byte file header and 16 bytes of the header after it.
  const QByteArray rgb24 = encodeRawBmp(truecolour(2, 2, paddedRows({QByteArray(6, '\1'), QByteArray(6, '\2')})));
  // The stream is a valid run of two and an end of bitmap, so the negative height is the only
  // thing to object to.
  RawBmp rleTopDown = rle8(2, -2, bytes({2, 0, 0, 1}));
  RawBmp offsetInsideHeader = truecolour(1, 1, QByteArray(4, '\0'));
  offsetInsideHeader.dataOffset = 20;
  // The writer pads up to any offset it is given, so this one is patched afterwards.
  QByteArray offsetPastEnd = encodeRawBmp(truecolour(1, 1, QByteArray(4, '\0')));
  // Bytes 10 to 13 hold the offset of the pixel data, lowest byte first, so this makes it 0x0FA0 =
  // 4000, far beyond the end of this file.
  offsetPastEnd[10] = char(0xA0);
  offsetPastEnd[11] = char(0x0F);
  RawBmp emptyMasks = truecolour(1, 1, QByteArray(4, '\0'));
  // Compression 3 takes the channels from masks, and masks of zero select no bits at all.
  emptyMasks.bitsPerPixel = 32;
  emptyMasks.compression = 3;
  emptyMasks.masks = {0, 0, 0};
  RawBmp rleOn24 = truecolour(1, 1, bytes({1, 0, 0, 1}));
  rleOn24.compression = 1;
  RawBmp unknownCompression = truecolour(1, 1, QByteArray(4, '\0'));
  unknownCompression.compression = 9;
  // clang-format off
  return {
      {"empty file", {}, "the file is empty"},
      {"text named .bmp", "This is a note, not a picture.\n", "not a bitmap"},
      {"PNG named .bmp", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a bitmap"},
      {"header cut short", rgb24.left(30), "ends inside its header"},
      {"zero width", encodeRawBmp(truecolour(0, 2, QByteArray(16, '\0'))), "width is 0"},
      {"zero height", encodeRawBmp(truecolour(2, 0, QByteArray(16, '\0'))), "height is 0"},
      {"most negative height", encodeRawBmp(truecolour(2, INT_MIN, QByteArray(16, '\0'))), "height is"},
      {"width*height beyond 64 bits' worth of rows",
       encodeRawBmp(withSize(truecolour(1, 1, QByteArray(64, '\0')), INT_MAX, INT_MAX)),
       "ends before the first row"},
      {"huge height in a tiny file", encodeRawBmp(withSize(indexed8(16, 1, kPalette, QByteArray(16, '\0')), 16, 10'000'000)),
       "claims 16 x 10000000 pixels from 16 bytes"},
      {"huge run-length picture in a tiny file", encodeRawBmp(rle8(30000, 30000, bytes({0, 1}))),
       "claims 30000 x 30000 pixels from 2 bytes"},
      {"pixel beyond a short palette", encodeRawBmp(indexed8(2, 1, {kRed, kGreen}, paddedRows({bytes({1, 7})}))),
       "beyond the 2 the palette holds"},
      {"run beyond the palette", encodeRawBmp(rle8(4, 1, bytes({4, 9, 0, 1}))), "beyond the 4"},
      // The first index past the end, where a comparison one step off would let it through.
      {"pixel just past a short palette", encodeRawBmp(indexed8(2, 1, {kRed, kGreen}, paddedRows({bytes({1, 2})}))),
       "beyond the 2 the palette holds"},
      {"run just past the palette", encodeRawBmp(rle8(4, 1, bytes({4, 4, 0, 1}))), "beyond the 4"},
      {"run-length and top-down", encodeRawBmp(rleTopDown), "top-down"},
      {"pixel data inside the header", encodeRawBmp(offsetInsideHeader), "inside the header"},
      {"pixel data past the end", offsetPastEnd, "ends before its pixel data"},
      {"empty colour masks", encodeRawBmp(emptyMasks), "masks are empty"},
      {"run-length on 24 bits", encodeRawBmp(rleOn24), "does not fit 24 bits"},
      {"unknown compression", encodeRawBmp(unknownCompression), "unknown compression 9"},
  };
  // clang-format on
}

INSTANTIATE_TEST_SUITE_P(Unreadable, RefusedFile, testing::ValuesIn(refusedCases()));

struct Decoded {
  const char* what;
  QByteArray file;
  std::vector<std::vector<QRgb>> rows; // top row first; kClear: transparent
};

void PrintTo(const Decoded& c, std::ostream* os)
{
  *os << c.what;
}

class DecodedFile : public testing::TestWithParam<Decoded> {};

// The expected rows also decide the expected format: a single kClear among them asks for four
// components, none for three.
TEST_P(DecodedFile, ShowsTheExpectedPixels)
{
  const Decoded& c = GetParam();
  const ReadOutcome outcome = readBytes(c.file);
  ASSERT_FALSE(outcome.empty()) << outcome.messages;
  bool anyClear = false;
  for (const auto& row : c.rows)
    anyClear |= std::find(row.begin(), row.end(), kClear) != row.end();
  EXPECT_EQ(outcome.components(), anyClear ? 4 : 3);
  const QImage picture = toQImage(outcome.image);
  // Height and width are asserted before any pixel is compared, because the loops use the
  // picture's coordinates as indices into the expected rows.
  ASSERT_EQ(picture.height(), int(c.rows.size()));
  for (int y = 0; y < picture.height(); ++y) {
    ASSERT_EQ(picture.width(), int(c.rows[std::size_t(y)].size()));
    for (int x = 0; x < picture.width(); ++x)
      EXPECT_EQ(picture.pixel(x, y), c.rows[std::size_t(y)][std::size_t(x)]) << x << "," << y;
  }
}

// Rows are stored bottom-up, so the first row of a stream is the last one expected. In the clipped
// run of a 2 x 2 picture, 3,0 fills the bottom row with red and drops the third pixel, 0,0 ends
// the row, 0,2,1,0 skips one pixel and 1,1 sets green, which leaves clear and green on top. In the
// delta past the picture, 0,2,0,5 moves up five rows, so the blue run after it is not drawn.
std::vector<Decoded> decodedCases()
{
  RawBmp core;
  core.headerSize = 12;
  core.width = 3;
  core.height = 1;
  core.bitsPerPixel = 1;
  core.palette = {kBlue, kWhite};
  // One bit for each pixel, highest first: 1, 0, 1 give white, blue, white, and the other five
  // bits are unused.
  core.pixels = paddedRows({bytes({0b10100000})});
  // The literal 0,3 takes the half-bytes 1, 2 and 3 from 0x12 0x30, and the last half-byte is
  // filler. The run 1,0x00 then adds one pixel of index 0, red.
  RawBmp rle4 = rle8(4, 1, bytes({0, 3, 0x12, 0x30, 1, 0x00, 0, 1}));
  rle4.bitsPerPixel = 4;
  rle4.compression = 2;
  // Blue, green, red bytes; the last row without its padding.
  const QByteArray bottom = bytes({0, 0, 255, 0, 255, 0});
  // Blue and white. Its six bytes lack the two of padding that would end the row; cut to three
  // bytes it holds one whole pixel, yet the row is expected to stay clear.
  const QByteArray top = bytes({255, 0, 0, 255, 255, 255});
  // clang-format off
  return {
      {"last row without padding", encodeRawBmp(truecolour(2, 2, paddedRows({bottom}) + top)),
       {{kBlue, kWhite}, {kRed, kGreen}}},
      {"pixel data cut after a row", encodeRawBmp(truecolour(2, 3, paddedRows({bottom}) + top.left(3))),
       {{kClear, kClear}, {kClear, kClear}, {kRed, kGreen}}},
      {"OS/2 header with a three-byte palette", encodeRawBmp(core), {{kWhite, kBlue, kWhite}}},
      {"run past the right edge is clipped", encodeRawBmp(rle8(4, 2, bytes({7, 0, 0, 0, 4, 2, 0, 1}))),
       {{kBlue, kBlue, kBlue, kBlue}, {kRed, kRed, kRed, kRed}}},
      // The row above keeps its gap where a clipped run could spill into it; on the top row the
      // same run must not write past the picture.
      {"clipped run stays in its row", encodeRawBmp(rle8(2, 2, bytes({3, 0, 0, 0, 0, 2, 1, 0, 1, 1, 0, 1}))),
       {{kClear, kGreen}, {kRed, kRed}}},
      {"clipped run on the top row", encodeRawBmp(rle8(2, 1, bytes({3, 1, 0, 1}))), {{kGreen, kGreen}}},
      {"delta past the picture ends it", encodeRawBmp(rle8(2, 2, bytes({2, 1, 0, 2, 0, 5, 2, 2}))),
       {{kClear, kClear}, {kGreen, kGreen}}},
      {"delta skips pixels", encodeRawBmp(rle8(3, 1, bytes({0, 2, 2, 0, 1, 3, 0, 1}))),
       {{kClear, kClear, kWhite}}},
      {"stream ends without end of bitmap", encodeRawBmp(rle8(2, 2, bytes({2, 1}))),
       {{kClear, kClear}, {kGreen, kGreen}}},
      {"literal run cut by the end of the file", encodeRawBmp(rle8(4, 1, bytes({0, 4, 1, 2}))),
       {{kGreen, kBlue, kClear, kClear}}},
      {"four-bit literal and run", encodeRawBmp(rle4), {{kGreen, kBlue, kWhite, kRed}}},
  };
  // clang-format on
}

INSTANTIATE_TEST_SUITE_P(Pictures, DecodedFile, testing::ValuesIn(decodedCases()));

// The fast paths move several pixels at a time; every width checks their ends of rows.
struct Shuffled {
  const char* what;
  int bitsPerPixel;
  quint32 headerSize;
  std::vector<quint32> masks; // none: uncompressed
  bool truncated;             // a missing row makes the output RGBA
};

void PrintTo(const Shuffled& c, std::ostream* os)
{
  *os << c.what;
}

class ShuffledRows : public testing::TestWithParam<Shuffled> {};

// The expected colour is worked out one pixel at a time from the same bytes the file was made of,
// so a fast path that mixes up channels or mishandles the end of a row shows as a difference.
TEST_P(ShuffledRows, MatchPixelByPixelAtEveryWidth)
{
  const Shuffled& c = GetParam();
  const int bytesPerPixel = c.bitsPerPixel / 8;
  const bool alpha = c.masks.size() == 4;
  for (int width = 1; width <= 40; ++width) {
    // The truncated cases claim three rows but still get two, so the top one is missing.
    RawBmp bmp = truecolour(width, c.truncated ? 3 : 2, {});
    bmp.bitsPerPixel = quint16(c.bitsPerPixel);
    bmp.headerSize = c.headerSize;
    bmp.compression = c.masks.empty() ? 0 : 3;
    bmp.masks = c.masks;
    // Bytes step by 7 modulo 256, so values repeat only after 256 bytes and the longest row, 40 *
    // 4 = 160 bytes, has no two alike. At width 1 the bottom row starts 1, 8, 15, expected as blue
    // 1, green 8, red 15.
    std::vector<QByteArray> rows(2);
    for (int y = 0; y < 2; ++y)
      for (int i = 0; i < width * bytesPerPixel; ++i)
        rows[std::size_t(y)].append(char((i * 7 + y * 101 + width) & 0xFF));
    bmp.pixels = paddedRows(rows);
    const ReadOutcome outcome = readBytes(encodeRawBmp(bmp));
    ASSERT_EQ(outcome.components(), alpha || c.truncated ? 4 : 3) << width;
    const QImage picture = toQImage(outcome.image);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < width; ++x) {
        const auto* p = reinterpret_cast<const uchar*>(rows[std::size_t(y)].constData()) + x * bytesPerPixel;
        // Without an alpha mask the fourth byte of a 32-bit pixel is ignored and the pixel must be
        // opaque.
        const QRgb want = qRgba(p[2], p[1], p[0], alpha ? p[3] : 255);
        // Row 0 of the data is the bottom of the picture. With three rows claimed, the two present
        // land in rows 2 and 1.
        ASSERT_EQ(picture.pixel(x, picture.height() - 1 - y), want) << "width " << width << " at " << x;
      }
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(ByteChannels, ShuffledRows, testing::Values(
    Shuffled{"BGR", 24, 40, {}, false}, Shuffled{"BGR into RGBA", 24, 40, {}, true},
    Shuffled{"BGRX", 32, 40, {}, false}, Shuffled{"BGRX into RGBA", 32, 40, {}, true},
    Shuffled{"BGRA", 32, 124, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, false}));
// clang-format on

} // namespace
