// The user images file: which files give a collection (and how many 16 x 16 images) and which
// leave none, silently; and the registration that lasts as long as the collection.
#include "framework/toolbars/UserImages.h"
#include "BmpWriter.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The limit passed to each Load. The rows at the boundary are built from it, so they move along
// when it changes.
constexpr qint64 kLimit = 819200;

// A strip of cells of distinct colours, one a cell, so that the cut can be checked.
QImage Strip(int width, int height)
{
  QImage image(width, height, QImage::Format_RGB32);
  // Integer division gives all 16 columns of a cell the same red: 40 for x = 0 to 15, 80 for 16 to
  // 31, 120 for 32 to 47. Red stays within 255 up to six cells, a width of 96.
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      image.setPixel(x, y, qRgb(40 * (x / 16 + 1), 10, 200));
  return image;
}

QByteArray Bmp(int width, int height)
{
  return testing_support::encodeBmp(Strip(width, height));
}

// A valid bitmap with zero bytes after its pixels, to reach size bytes in all.
QByteArray PaddedBmp(qint64 size)
{
  QByteArray bytes = Bmp(48, 16);
  // size must not be below that of the plain bitmap, or the count would be negative. The padding
  // lies behind the pixels, so the strip still gives three images.
  bytes.append(QByteArray(int(size - bytes.size()), '\0'));
  return bytes;
}

// The same strip as in the good rows, so only the file format can be the reason for turning it
// down.
QByteArray Png()
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  Strip(48, 16).save(&buffer, "PNG");
  return bytes;
}

TEST(UserImages, OnlyAValidBitmapWithinTheSizeLimitGivesImages)
{
  // clang-format off
  const struct {
    const char* what;
    // A function and not a path, so each file is made just before it is loaded.
    std::function<QString()> make;
    // Only whole images count: a strip 40 wide gives 40 / 16 = 2, and the last 8 columns are
    // dropped.
    int images; // -1: the load fails
  } cases[] = {
    {"missing", [] { return testing_support::scratchPath("none.bmp"); }, -1},
    {"a directory",
     [] {
       const QString path = testing_support::scratchPath("folder.bmp");
       QDir().mkpath(path);
       return path;
     },
     -1},
    {"a pipe nobody writes to",
     [] {
       const QString path = testing_support::scratchPath("pipe.bmp");
       // Opening a pipe for reading normally blocks until a writer comes, so a Load that simply
       // opened the path would hang here.
       mkfifo(QFile::encodeName(path).constData(), 0600);
       return path;
     },
     -1},
    {"one byte over the limit", [] { return testing_support::writeScratchFile("over.bmp", PaddedBmp(kLimit + 1)); }, -1},
    {"exactly the limit", [] { return testing_support::writeScratchFile("limit.bmp", PaddedBmp(kLimit)); }, 3},
    {"not an image", [] { return testing_support::writeScratchFile("text.bmp", "these are not the pixels you are looking for"); }, -1},
    {"a PNG under a bitmap's name", [] { return testing_support::writeScratchFile("png.bmp", Png()); }, -1},
    {"truncated pixels", [] { return testing_support::writeScratchFile("short.bmp", Bmp(48, 16).left(54 + 100)); }, -1},
    {"truncated header", [] { return testing_support::writeScratchFile("header.bmp", Bmp(48, 16).left(20)); }, -1},
    {"zero width", [] {
       // Written field by field because a QImage of zero width is null and could not be encoded.
       testing_support::RawBmp raw;
       raw.width = 0;
       raw.height = 16;
       return testing_support::writeScratchFile("zero.bmp", testing_support::encodeRawBmp(raw));
     }, -1},
    {"narrower than one image", [] { return testing_support::writeScratchFile("narrow.bmp", Bmp(10, 16)); }, -1},
    {"lower than one image", [] { return testing_support::writeScratchFile("low.bmp", Bmp(48, 8)); }, -1},
    {"three images", [] { return testing_support::writeScratchFile("three.bmp", Bmp(48, 16)); }, 3},
    {"two whole images and a part", [] { return testing_support::writeScratchFile("parts.bmp", Bmp(40, 16)); }, 2},
  };
  // clang-format on
  for (const auto& c : cases) {
    fw::UserImages images(nullptr);
    const bool loaded = images.Load(c.make(), kLimit);
    EXPECT_EQ(loaded, c.images >= 0) << c.what;
    if (!loaded)
      continue;
    // Set before counting, because the number of images depends on the size the strip is cut into.
    images.SetImageSize(QSize(16, 16));
    ASSERT_EQ(images.Count(), c.images) << c.what;
    for (int i = 0; i < images.Count(); ++i) {
      EXPECT_EQ(images.Image(i).size(), QSize(16, 16)) << c.what;
      // The centre of each image must have its own cell's red, 80 for i = 1 for example, so a cut
      // at the wrong offset or in the wrong order shows.
      EXPECT_EQ(qRed(images.Image(i).pixel(8, 8)), 40 * (i + 1)) << c.what << " image " << i;
    }
  }
}

TEST(UserImages, TheBackgroundColourIsClearAndTheRegistrationEndsWithTheCollection)
{
  QImage strip = Strip(32, 16);
  // One pixel inside the first image gets the key colour. Its neighbour at (4, 4) keeps the
  // strip's colour and must stay opaque.
  strip.setPixel(3, 3, fw::UserImages::kBackgroundKey);
  {
    fw::UserImages images(nullptr);
    ASSERT_TRUE(images.Load(testing_support::writeScratchFile("key.bmp", testing_support::encodeBmp(strip)), kLimit));
    EXPECT_EQ(qAlpha(images.Image(0).pixel(3, 3)), 0);
    EXPECT_EQ(qAlpha(images.Image(0).pixel(4, 4)), 255);
    // Loading alone registers nothing; that takes the explicit call below.
    EXPECT_FALSE(fw::UserImages::IsRegistered());
    fw::UserImages::Register(&images);
    EXPECT_EQ(fw::UserImages::Registered(), &images);
  }
  // The block has destroyed the collection, so the registration must be gone too, or Registered
  // would hand out a dangling pointer.
  EXPECT_FALSE(fw::UserImages::IsRegistered());
}

} // namespace
