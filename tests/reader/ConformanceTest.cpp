// The public conformance set: good files show as their reference pictures, questionable ones as
// what the format means, bad ones as unreadable or as a partial picture with nothing undefined.
#include "ReaderTestSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>
#include <vtkDataArray.h>
#include <vtkPointData.h>

using namespace reader_tests;
using testing_support::testData;

namespace {

// A missing picture fails the test through EXPECT, and the null image still goes back to the
// caller, so the test runs on to its own comparison. Converting to RGB888 turns palette references
// into plain colours and drops any alpha, so their pixels read as opaque.
QImage reference(const char* name)
{
  const QImage image(testData(QString("bmpsuite/html/%1.png").arg(name)));
  EXPECT_FALSE(image.isNull()) << "missing reference " << name;
  return image.convertToFormat(QImage::Format_RGB888);
}

// Handed to largestDifference as its filter, so that pixels a file leaves transparent are not held
// against a reference that has a colour there.
bool opaque(QRgb pixel)
{
  return qAlpha(pixel) == 255;
}

// Each entry becomes one test. The file is relative to bmpsuite/, while the reference is a bare
// name that reference() completes with folder and extension. Many files share one reference
// because they store the same picture in different ways.
struct Shown {
  const char* file;
  const char* reference;
  int tolerance;  // largest difference of a channel (the 8-bit references are off by one)
  int components; // 4 where the file has alpha or leaves pixels undefined
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Shown.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Shown& c, std::ostream* os)
{
  *os << c.file;
}

class FileShowsReference : public testing::TestWithParam<Shown> {};

// RGBA cases compare their opaque pixels; their transparent ones are checked separately below.
TEST_P(FileShowsReference, WithinTolerance)
{
  const Shown& c = GetParam();
  const ReadOutcome outcome = readChecked(testData(QString("bmpsuite/") + c.file));
  // Stops the test here, since everything below needs an image.
  ASSERT_FALSE(outcome.empty()) << outcome.messages;
  EXPECT_EQ(outcome.components(), c.components);
  // The right pixels are not enough: a file that shows correctly but causes a message fails, and
  // that holds for the files with harmless faults too.
  EXPECT_TRUE(outcome.messages.empty()) << outcome.messages;
  const QImage picture = toQImage(outcome.image);
  const int difference = largestDifference(picture, reference(c.reference), opaque);
  // A negative difference would pass the tolerance check below, so it has to be ruled out
  // separately.
  EXPECT_GE(difference, 0) << "size " << picture.width() << "x" << picture.height();
  // GoogleTest evaluates the streamed text only when the check fails, so a picture is saved for
  // failing cases alone.
  EXPECT_LE(difference, c.tolerance)
    << testing_support::saveArtifact(picture, QFileInfo(c.file).baseName()).toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(GoodFiles, FileShowsReference, testing::Values(
    Shown{"g/pal1.bmp", "pal1", 0, 3}, Shown{"g/pal1bg.bmp", "pal1bg", 0, 3},
    Shown{"g/pal1wb.bmp", "pal1", 0, 3}, Shown{"g/pal4.bmp", "pal4", 0, 3},
    Shown{"g/pal4rle.bmp", "pal4", 0, 3}, Shown{"g/pal8-0.bmp", "pal8", 1, 3},
    Shown{"g/pal8.bmp", "pal8", 1, 3}, Shown{"g/pal8nonsquare.bmp", "pal8nonsquare-e", 1, 3},
    Shown{"g/pal8os2.bmp", "pal8", 1, 3}, Shown{"g/pal8rle.bmp", "pal8", 1, 3},
    Shown{"g/pal8topdown.bmp", "pal8", 1, 3}, Shown{"g/pal8v4.bmp", "pal8", 1, 3},
    Shown{"g/pal8v5.bmp", "pal8", 1, 3}, Shown{"g/pal8w124.bmp", "pal8w124", 1, 3},
    Shown{"g/pal8w125.bmp", "pal8w125", 1, 3}, Shown{"g/pal8w126.bmp", "pal8w126", 1, 3},
    Shown{"g/rgb16-565.bmp", "rgb16-565", 1, 3}, Shown{"g/rgb16-565pal.bmp", "rgb16-565", 1, 3},
    Shown{"g/rgb16.bmp", "rgb16", 1, 3}, Shown{"g/rgb24.bmp", "rgb24", 0, 3},
    Shown{"g/rgb24pal.bmp", "rgb24", 0, 3}, Shown{"g/rgb32.bmp", "rgb24", 0, 3},
    Shown{"g/rgb32bf.bmp", "rgb24", 0, 3}));
// clang-format on

// What these mean is clear even though not every program shows them.
// clang-format off
INSTANTIATE_TEST_SUITE_P(QuestionableFiles, FileShowsReference, testing::Values(
    Shown{"q/pal4rletrns.bmp", "pal4", 0, 4}, Shown{"q/pal8rletrns.bmp", "pal8", 1, 4},
    Shown{"q/pal8offs.bmp", "pal8", 1, 3}, Shown{"q/pal8os2sp.bmp", "pal8", 1, 3},
    Shown{"q/pal8os2v2-16.bmp", "pal8", 1, 3}, Shown{"q/pal8os2v2.bmp", "pal8", 1, 3},
    Shown{"q/pal8oversizepal.bmp", "pal8", 1, 3}, Shown{"q/rgb24largepal.bmp", "rgb24", 0, 3},
    Shown{"q/rgb24lprof.bmp", "rgb24", 0, 3}, Shown{"q/rgb24prof.bmp", "rgb24", 0, 3},
    Shown{"q/rgb32-111110.bmp", "rgb24", 1, 3}, Shown{"q/rgb32bf-xbgr.bmp", "rgb24", 0, 3},
    Shown{"q/rgb32fakealpha.bmp", "rgb24", 0, 3}, Shown{"q/rgb32h52.bmp", "rgb24", 0, 3},
    Shown{"q/rgba32.bmp", "rgb24", 0, 4}, Shown{"q/rgba32abf.bmp", "rgb24", 0, 4},
    Shown{"q/rgba32h56.bmp", "rgb24", 0, 4}));
// clang-format on

// Fields that lie about things the decoder does not need are ignored.
// clang-format off
INSTANTIATE_TEST_SUITE_P(BadFilesWithHarmlessFaults, FileShowsReference, testing::Values(
    Shown{"b/badbitssize.bmp", "pal1", 0, 3}, Shown{"b/baddens1.bmp", "pal1", 0, 3},
    Shown{"b/baddens2.bmp", "pal1", 0, 3}, Shown{"b/badfilesize.bmp", "pal1", 0, 3},
    Shown{"b/badpalettesize.bmp", "pal8", 1, 3}));
// clang-format on

class FileIsUnreadable : public testing::TestWithParam<const char*> {};

// Both halves are needed: a file refused in silence fails just as one that gives a picture does.
TEST_P(FileIsUnreadable, GivesNoPictureAndSaysSo)
{
  const ReadOutcome outcome = readChecked(testData(QString("bmpsuite/") + GetParam()));
  EXPECT_TRUE(outcome.empty());
  EXPECT_NE(outcome.messages.find("Cannot read"), std::string::npos) << outcome.messages;
}

INSTANTIATE_TEST_SUITE_P(EmbeddedOtherFormats, FileIsUnreadable, testing::Values("q/rgb24jpeg.bmp", "q/rgb24png.bmp"));
INSTANTIATE_TEST_SUITE_P(BadFiles, FileIsUnreadable,
                         testing::Values("b/badbitcount.bmp", "b/badheadersize.bmp", "b/badplanes.bmp",
                                         "b/badwidth.bmp", "b/pal8badindex.bmp", "b/reallybig.bmp",
                                         "b/rletopdown.bmp"));

// Pixels a run-length stream skips are transparent, so the background shows there.
TEST(RunLengthGaps, AreTransparentBlack)
{
  // The first two files are also in QuestionableFiles, where only their opaque pixels are
  // compared; this loop covers the others. The third is not in those tables, so here only its
  // alpha is checked, not its colours.
  for (const char* file : {"q/pal4rletrns.bmp", "q/pal8rletrns.bmp", "b/badrle.bmp"}) {
    const QImage picture = toQImage(readChecked(testData(QString("bmpsuite/") + file)).image);
    int transparent = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb p = picture.pixel(x, y);
        // There is no middle ground: a half-transparent pixel fails, and so does a transparent one
        // that still carries a colour, because p == 0 asks for all four channels to be zero.
        ASSERT_TRUE(qAlpha(p) == 255 || p == 0) << file << " at " << x << "," << y;
        transparent += qAlpha(p) == 0;
      }
    // Without this a picture with no gaps would pass, and so would an empty one, for which the
    // loops never run.
    EXPECT_GT(transparent, 0) << file;
  }
}

TEST(TruncatedFile, ShowsTheRowsItHoldsAndLeavesTheRestTransparent)
{
  const ReadOutcome outcome = readChecked(testData("bmpsuite/b/shortfile.bmp"));
  // The file itself needs no alpha; the fourth component is there because the missing rows must be
  // transparent.
  ASSERT_EQ(outcome.components(), 4);
  EXPECT_NE(outcome.messages.find("13 of its 64 rows"), std::string::npos) << outcome.messages;
  const QImage picture = toQImage(outcome.image);
  const QImage full = reference("pal1");
  const int present = 13; // bottom rows, as the file stores them bottom-up
  // With 64 rows this is 64 - 13 = 51, so rows 51 to 63 must match the reference and rows 0 to 50
  // must be clear.
  const int top = picture.height() - present;
  EXPECT_EQ(
    largestDifference(picture.copy(0, top, picture.width(), present), full.copy(0, top, full.width(), present), opaque),
    0);
  for (int y = 0; y < top; ++y)
    for (int x = 0; x < picture.width(); ++x)
      ASSERT_EQ(picture.pixel(x, y), 0u) << x << "," << y;
}

TEST(OnePaletteEntry, IsEnoughWhenEveryPixelUsesIt)
{
  const QImage picture = toQImage(readChecked(testData("bmpsuite/q/pal1p1.bmp")).image);
  // A null picture has no pixels, so the loops below would pass without checking anything.
  ASSERT_FALSE(picture.isNull());
  // Only uniformity is checked, not which colour it is: each pixel is compared with the one in the
  // corner.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      ASSERT_EQ(picture.pixel(x, y), picture.pixel(0, 0));
}

TEST(TwoBitPalette, ShowsFourGreys)
{
  const QImage picture = toQImage(readChecked(testData("bmpsuite/q/pal2.bmp")).image);
  // Collects the distinct colours, so the count at the end fails both when two palette entries
  // come out the same and when a stray fifth colour appears.
  QSet<QRgb> colours;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb p = picture.pixel(x, y);
      EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
      colours.insert(p);
    }
  EXPECT_EQ(colours.size(), 4);
}

// Narrow channels are stretched to the full range: 2-3-1 bits, and 4-4-4 with a 4-bit alpha. The
// files were made from the 8-bit picture, so they differ from it by less than one step.
TEST(NarrowMasks, ShowTheReferenceToTheirPrecision)
{
  const QImage rgb24 = reference("rgb24");
  const QImage coarse = toQImage(readChecked(testData("bmpsuite/q/rgb16-231.bmp")).image);
  // The sizes are checked before the loop because it walks the reference's coordinates and uses
  // them on the decoded pictures.
  ASSERT_EQ(coarse.size(), rgb24.size());
  const QImage rgba4444 = toQImage(readChecked(testData("bmpsuite/q/rgba16-4444.bmp")).image);
  ASSERT_EQ(rgba4444.size(), rgb24.size());
  const QImage rgba32 = toQImage(readChecked(testData("bmpsuite/q/rgba32.bmp")).image);
  for (int y = 0; y < rgb24.height(); ++y)
    for (int x = 0; x < rgb24.width(); ++x) {
      const QRgb want = rgb24.pixel(x, y);
      const QRgb got = coarse.pixel(x, y);
      // Two bits give four levels and so three steps of 255 / 3 = 85: a difference of 84 passes
      // and 85 fails.
      ASSERT_LT(std::abs(qRed(got) - qRed(want)), 255 / 3) << x << "," << y;
      // Three bits give seven steps, and 255 / 7 is 36 in whole numbers. Blue has a single bit,
      // whose one step spans the full range, so a bound of this kind would say next to nothing and
      // blue is left out.
      ASSERT_LT(std::abs(qGreen(got) - qGreen(want)), 255 / 7) << x << "," << y;
      const QRgb got4 = rgba4444.pixel(x, y);
      const QRgb alpha8 = rgba32.pixel(x, y);
      // A fully transparent pixel shows no colour, so its red is not compared. Where it is, four
      // bits give steps of 255 / 15 = 17, so a red of 200 may come out as 184 to 216.
      if (qAlpha(got4) > 0) {
        ASSERT_LT(std::abs(qRed(got4) - qRed(want)), 255 / 15) << x << "," << y;
      }
      // The RGB reference has no alpha, so the 32-bit file stands in for it here, on transparent
      // pixels as well.
      ASSERT_LT(std::abs(qAlpha(got4) - qAlpha(alpha8)), 255 / 15) << x << "," << y;
    }
}

TEST(RegressionFiles, ReadAsEmptyOrWholePictures)
{
  const QDir dir(testData("reader-regressions"));
  const QStringList names = dir.entryList({"*.bmp"}, QDir::Files);
  // A missing or empty folder would otherwise let the test pass without reading a single file.
  ASSERT_FALSE(names.isEmpty()) << "no bitmaps in " << dir.path().toStdString();
  for (const QString& name : names) {
    // The test does not say which files should be refused; it only rules out a result in between,
    // such as an image without scalars or with too few of them.
    const ReadOutcome outcome = readChecked(dir.filePath(name));
    if (outcome.empty())
      continue;
    vtkDataArray* scalars = outcome.image->GetPointData()->GetScalars();
    ASSERT_NE(scalars, nullptr) << name.toStdString();
    // One tuple for each point means that the pixel data covers the whole extent the image claims.
    EXPECT_EQ(scalars->GetNumberOfTuples(), outcome.image->GetNumberOfPoints()) << name.toStdString();
    EXPECT_TRUE(outcome.components() == 3 || outcome.components() == 4) << name.toStdString();
  }
}

} // namespace
