#pragma once
// Follows an RLE8 or RLE4 stream: runs, literal runs, end-of-line, end-of-bitmap and delta codes.
// Runs past the right edge are clipped and the stream may end anywhere; pixels it never reaches
// are gaps, which the picture shows as transparent.
#include "BmpLayout.h"

#include <span>

namespace orvex::bmp {

struct RleWalk {
  bool badIndex = false; // a pixel names a colour beyond the palette
  bool hasGaps = false;  // some pixel is never written
};

// Writes the pixels to `output` (width * height * components bytes, bottom row first, zeroed by
// the caller), or only checks the stream when `output` is null.
RleWalk walkRle(std::span<const std::uint8_t> stream, const BmpLayout& layout, std::uint8_t* output, int components);

} // namespace orvex::bmp
