// Each vector path of the byte shuffler, forced in turn, writes what the plain loop writes, at
// every row width around the ends of its steps; the reader's own tests only reach the widest.
#include "docview/reader/ByteShuffler.h"

#include <gtest/gtest.h>

#include <vector>

using orvex::bmp::ByteShuffler;

namespace {

struct Kind {
  const char* what;
  int sourceBytes;
  int outputBytes;
  std::array<int, 4> sourceByte;
};

void PrintTo(const Kind& k, std::ostream* os)
{
  *os << k.what;
}

class ShufflerPaths : public testing::TestWithParam<Kind> {};

TEST_P(ShufflerPaths, WriteWhatThePlainLoopWrites)
{
  const Kind& k = GetParam();
  const std::vector<ByteShuffler::Vectors> paths{ByteShuffler::Vectors::Ssse3, ByteShuffler::Vectors::Avx2};
  for (int width = 1; width <= 140; ++width) {
    std::vector<std::uint8_t> source(std::size_t(width * k.sourceBytes));
    for (std::size_t i = 0; i < source.size(); ++i)
      source[i] = std::uint8_t(i * 7 + std::size_t(width));
    const std::size_t outputBytes = std::size_t(width * k.outputBytes);
    std::vector<std::uint8_t> want(outputBytes);
    ByteShuffler(k.sourceBytes, k.outputBytes, k.sourceByte, width, ByteShuffler::Vectors::None)
      .run(source.data(), want.data());
    for (const ByteShuffler::Vectors path : paths) {
      if (path > ByteShuffler::widestSupported())
        continue;
      // A guard byte past the row: no path may write beyond it.
      std::vector<std::uint8_t> got(outputBytes + 1, 0xA5);
      ByteShuffler(k.sourceBytes, k.outputBytes, k.sourceByte, width, path).run(source.data(), got.data());
      EXPECT_EQ(std::vector<std::uint8_t>(got.begin(), got.end() - 1), want)
        << "width " << width << ", path " << int(path);
      EXPECT_EQ(got.back(), 0xA5) << "width " << width << ", path " << int(path);
    }
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(ByteChannels, ShufflerPaths, testing::Values(
    Kind{"BGR to RGB", 3, 3, {2, 1, 0, -1}}, Kind{"BGR to opaque RGBA", 3, 4, {2, 1, 0, -1}},
    Kind{"BGRX to RGB", 4, 3, {2, 1, 0, -1}}, Kind{"BGRA to RGBA", 4, 4, {2, 1, 0, 3}},
    Kind{"BGRX to opaque RGBA", 4, 4, {2, 1, 0, -1}}, Kind{"two bytes to RGB", 2, 3, {1, 0, -1, -1}}));
// clang-format on

} // namespace
