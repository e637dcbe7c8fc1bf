#pragma once
// What a bitmap's headers say, after they were checked against the file: enough to decode the
// pixels without trusting anything the file claims.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>

namespace orvex::bmp {

enum class PixelEncoding {
  Indexed, // 1, 2, 4 or 8 bits a pixel into the palette
  Masked,  // 16, 24 or 32 bits a pixel, each channel a bit mask (24-bit files get byte masks)
  Rle8,
  Rle4,
};

struct ChannelMasks {
  std::uint32_t red = 0;
  std::uint32_t green = 0;
  std::uint32_t blue = 0;
  std::uint32_t alpha = 0; // 0: the file has no alpha
};

// A palette entry as it goes out: red, green, blue, alpha (always opaque).
using Rgba = std::array<std::uint8_t, 4>;

// Writes a palette colour as an RGB or RGBA output pixel.
inline void putColour(std::uint8_t* pixel, const Rgba& colour, std::size_t components)
{
  if (components == 4)
    std::memcpy(pixel, colour.data(), 4);
  else
    std::memcpy(pixel, colour.data(), 3);
}

struct BmpLayout {
  int width = 0;
  int height = 0;
  bool topDown = false; // first row in the file is the picture's top row
  int bitsPerPixel = 0;
  PixelEncoding encoding = PixelEncoding::Indexed;
  ChannelMasks masks;
  std::array<Rgba, 256> palette{}; // entries past paletteSize stay zero
  int paletteSize = 0;             // entries the file really has; indices at or beyond it are unreadable

  std::uint64_t dataOffset = 0; // where the pixel data starts
  std::uint64_t dataBytes = 0;  // pixel bytes present in the file from dataOffset on
  std::uint64_t rowStride = 0;  // uncompressed: bytes from one row to the next, padding included
  std::uint64_t rowBytes = 0;   // uncompressed: bytes of one row without padding
  int rowsInFile = 0;           // uncompressed: rows the file holds in full (fewer: truncated)

  bool hasAlpha() const { return encoding == PixelEncoding::Masked && masks.alpha != 0; }
  bool isRle() const { return encoding == PixelEncoding::Rle8 || encoding == PixelEncoding::Rle4; }
  bool isTruncated() const { return !isRle() && rowsInFile < height; }
};

// Bytes of the file's start that parseBmpLayout needs: the largest headers, masks and palette.
inline constexpr std::size_t kBmpHeadBytes = 14 + 124 + 16 + 256 * 4;

// Why a file is refused, or its layout. `head` is the file's first min(fileSize, kBmpHeadBytes)
// bytes. Nothing in the layout lets a decoder touch or allocate more than the file can fill.
struct LayoutResult {
  std::optional<BmpLayout> layout;
  std::string problem;
};
LayoutResult parseBmpLayout(std::span<const std::uint8_t> head, std::uint64_t fileSize);

} // namespace orvex::bmp
