/*
 * Decodes or checks a run-length stream with one loop: walkRle reads the codes, while RleCursor
 * keeps the position, writes pixels and collects the two flags. A null output changes nothing but
 * the writing, so a check reports the same flags as a decode. The walk ends at the end-of-bitmap
 * code, past the last row, or when too few bytes are left for another code.
 */
#include "RleWalker.h"

#include <algorithm>

namespace orvex::bmp {
namespace {

class RleCursor {
public:
  RleCursor(const BmpLayout& layout, std::uint8_t* output, int components)
    : m_layout(layout), m_width(std::uint64_t(layout.width)), m_height(std::uint64_t(layout.height)), m_output(output),
      m_components(std::size_t(components))
  {
  }

  bool insideRows() const { return m_y < m_height; }
  std::uint64_t x() const { return m_x; }
  std::uint64_t y() const { return m_y; }

  void put(unsigned index)
  {
    // The row needs no check: walkRle starts a code only inside the rows, and a run never changes
    // row.
    if (m_x < m_width) {
      if (index >= unsigned(m_layout.paletteSize))
        m_walk.badIndex = true;
      else if (m_output)
        putColour(m_output + (m_y * m_width + m_x) * m_components, m_layout.palette[index], m_components);
    }
    ++m_x;
  }

  // Moves forward without writing; the pixels passed over inside the picture are gaps.
  void skipTo(std::uint64_t x, std::uint64_t y)
  {
    // After a full row of 10 pixels, (10, 0) and (0, 1) are both position 10, so an end-of-line
    // there leaves no gap.
    if (position(x, y) > position(m_x, m_y))
      m_walk.hasGaps = true;
    m_x = x;
    m_y = y;
  }

  RleWalk finish()
  {
    if (position(m_x, m_y) < m_width * m_height)
      m_walk.hasGaps = true;
    return m_walk;
  }

private:
  // Pixels in raster order before (x, y); a clipped run leaves x past the right edge.
  std::uint64_t position(std::uint64_t x, std::uint64_t y) const { return y * m_width + std::min(x, m_width); }

  const BmpLayout& m_layout;
  std::uint64_t m_width;
  std::uint64_t m_height;
  std::uint8_t* m_output;
  std::size_t m_components;
  std::uint64_t m_x = 0;
  std::uint64_t m_y = 0;
  RleWalk m_walk;
};

} // namespace

RleWalk walkRle(std::span<const std::uint8_t> stream, const BmpLayout& layout, std::uint8_t* output, int components)
{
  const bool nibbles = layout.encoding == PixelEncoding::Rle4;
  RleCursor cursor(layout, output, components);
  std::size_t at = 0;
  while (cursor.insideRows() && at + 2 <= stream.size()) {
    const unsigned count = stream[at];
    const unsigned value = stream[at + 1];
    at += 2;
    if (count > 0) {
      // A run: one index, or two alternating nibbles.
      for (unsigned i = 0; i < count; ++i)
        cursor.put(nibbles ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
      continue;
    }
    if (value == 0) {
      cursor.skipTo(0, cursor.y() + 1);
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      if (at + 2 > stream.size())
        break;
      cursor.skipTo(cursor.x() + stream[at], cursor.y() + stream[at + 1]);
      at += 2;
    } else {
      // Literal pixels, padded to an even number of bytes; the stream may end inside them.
      const std::size_t bytes = nibbles ? (value + 1) / 2 : value;
      const std::size_t available = std::min(bytes, stream.size() - at);
      // RLE4 with value 5 takes 3 bytes; if only 2 are left, 4 pixels are written.
      const unsigned pixels = unsigned(std::min<std::size_t>(value, nibbles ? 2 * available : available));
      for (unsigned i = 0; i < pixels; ++i) {
        const unsigned byte = stream[at + (nibbles ? i / 2 : i)];
        cursor.put(nibbles ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte);
      }
      // Rounds 3 bytes up to 4. This may carry the index past the end of the stream, which the
      // loop condition then catches.
      at += (bytes + 1) & ~std::size_t(1);
    }
  }
  return cursor.finish();
}

} // namespace orvex::bmp
