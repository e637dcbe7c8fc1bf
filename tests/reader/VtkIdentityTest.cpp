// On the files VTK's own reader reads correctly (8 and 24 bits, 12- and 40-byte headers,
// uncompressed), the checked reader's output is VTK's, byte for byte. VTK's reader only ever
// sees the files listed here: it crashes on many others.
#include "BmpWriter.h"
#include "ReaderTestSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>
#include <vtkBMPReader.h>
#include <vtkDataArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>

#include <cstring>

using namespace reader_tests;
using testing_support::testData;

namespace {

// The geometry checks are expectations, so one run reports every mismatch; the asserts guard what
// later lines dereference or measure.
void expectSameOutput(const QString& path)
{
  vtkNew<vtkBMPReader> vtkReader;
  const ReadOutcome theirs = readWith(vtkReader, path);
  const ReadOutcome ours = readChecked(path);
  // Two failed reads would agree with each other and have no scalars to compare, so an empty image
  // ends the test here, with the reader's messages.
  ASSERT_FALSE(theirs.empty()) << theirs.messages;
  ASSERT_FALSE(ours.empty()) << ours.messages;

  int theirExtent[6];
  int ourExtent[6];
  theirs.image->GetExtent(theirExtent);
  ours.image->GetExtent(ourExtent);
  EXPECT_TRUE(std::equal(theirExtent, theirExtent + 6, ourExtent));
  double theirOrigin[3];
  double ourOrigin[3];
  theirs.image->GetOrigin(theirOrigin);
  ours.image->GetOrigin(ourOrigin);
  EXPECT_TRUE(std::equal(theirOrigin, theirOrigin + 3, ourOrigin));
  double theirSpacing[3];
  double ourSpacing[3];
  theirs.image->GetSpacing(theirSpacing);
  ours.image->GetSpacing(ourSpacing);
  EXPECT_TRUE(std::equal(theirSpacing, theirSpacing + 3, ourSpacing));

  vtkDataArray* a = theirs.image->GetPointData()->GetScalars();
  vtkDataArray* b = ours.image->GetPointData()->GetScalars();
  // These stop the test because the memcmp below reads both buffers with the length worked out
  // from a alone.
  ASSERT_EQ(a->GetDataType(), b->GetDataType());
  ASSERT_EQ(a->GetNumberOfComponents(), b->GetNumberOfComponents());
  ASSERT_EQ(a->GetNumberOfTuples(), b->GetNumberOfTuples());
  EXPECT_STREQ(a->GetName(), b->GetName());
  // This counts values, which equals bytes since vtkBMPReader gives unsigned char channels: 1021 x
  // 767 pixels of 3 channels make 2349321.
  const auto bytes = std::size_t(a->GetNumberOfTuples() * a->GetNumberOfComponents());
  EXPECT_EQ(std::memcmp(a->GetVoidPointer(0), b->GetVoidPointer(0), bytes), 0);
}

class ConformanceFile : public testing::TestWithParam<const char*> {};

TEST_P(ConformanceFile, ReadsAsVtkReadsIt)
{
  expectSameOutput(testData(QString("bmpsuite/") + GetParam()));
}

// A file added here also goes through VTK's reader in this process, so one that crashes it ends
// the whole test run, not just its own case.
INSTANTIATE_TEST_SUITE_P(VtkReadable, ConformanceFile,
                         testing::Values("g/pal8.bmp", "g/pal8-0.bmp", "g/pal8nonsquare.bmp", "g/pal8os2.bmp",
                                         "g/pal8topdown.bmp", "g/pal8w124.bmp", "g/pal8w125.bmp", "g/pal8w126.bmp",
                                         "g/rgb24.bmp", "g/rgb24pal.bmp", "q/pal8offs.bmp", "q/pal8os2sp.bmp",
                                         "q/pal8oversizepal.bmp", "q/rgb24largepal.bmp"));

struct Written {
  int width;
  int height;
  int bitsPerPixel;
  bool topDown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Written;
// a failing case then reads 1021x767x24 top-down.
void PrintTo(const Written& c, std::ostream* os)
{
  *os << c.width << "x" << c.height << "x" << c.bitsPerPixel << (c.topDown ? " top-down" : "");
}

class WrittenFile : public testing::TestWithParam<Written> {};

// Every row padding (widths 1 to 4 and more) and both orientations, small and large.
TEST_P(WrittenFile, ReadsAsVtkReadsIt)
{
  const Written& c = GetParam();
  const QString path = testing_support::scratchPath("written.bmp");
  ASSERT_TRUE(
    testing_support::writeBmp(path, testing_support::quadrantImage(c.width, c.height), {c.bitsPerPixel, c.topDown}));
  expectSameOutput(path);
}

// Gives 154 cases: 38 sizes for each pair of depth and orientation, and two pictures of 2500 x
// 2400 pixels, 18000000 bytes each.
std::vector<Written> writtenCases()
{
  std::vector<Written> cases;
  for (const int bits : {8, 24})
    for (const bool topDown : {false, true}) {
      // At 24 bits, widths 1 to 4 make rows of 3, 6, 9 and 12 bytes, padded by 1, 2, 3 and 0; at 8
      // bits the same widths need 3, 2, 1 and 0.
      for (int width = 1; width <= 37; ++width)
        cases.push_back({width, 3, bits, topDown});
      cases.push_back({1021, 767, bits, topDown});
    }
  // Pixel data large enough to be converted from the mapped file.
  for (const bool topDown : {false, true})
    cases.push_back({2500, 2400, 24, topDown});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WrittenFile, testing::ValuesIn(writtenCases()));

} // namespace
