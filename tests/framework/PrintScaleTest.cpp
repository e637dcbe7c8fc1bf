#include "framework/print/PrintScale.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintScale, EnlargesByOneFactorUntilTheFirstEdgeOfThePrintableArea)
{
  // clang-format off
  const struct {
    QSize picture;
    QSize printable;
    float scale;
    QSize printed;
  } cases[] = {
    {{400, 300}, {4800, 6600}, 12.0f, {4800, 3600}},  // meets the right edge; blank below
    {{300, 600}, {4800, 6600}, 11.0f, {3300, 6600}},  // meets the bottom edge; blank on the right
    {{640, 480}, {4960, 7016}, 7.75f, {4960, 3720}},  // a scale that is no whole number
    {{0, 300}, {4800, 6600}, 0.0f, {0, 0}},            // a window of no size prints nothing
    {{400, 0}, {4800, 6600}, 0.0f, {0, 0}},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(fw::PrintScale(c.picture, c.printable), c.scale) << c.picture.width() << "x" << c.picture.height();
    EXPECT_EQ(fw::PrintedSize(c.picture, c.printable), c.printed) << c.picture.width() << "x" << c.picture.height();
  }
}

} // namespace
