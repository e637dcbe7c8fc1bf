/*
 * Converts a row in one of three ways: palette lookup for indexed pixels, a byte shuffle when no
 * wanted channel has a mask of another shape than one whole byte, or masking and scaling channel
 * by channel. The constructor prepares the masked ways once, so decode() changes no member and can
 * run for row after row. The decoder holds a reference to the layout, which must outlive it.
 */
#include "RowDecoder.h"

#include <bit>

namespace orvex::bmp {
namespace {

// The source byte a mask covers whole, -1 for no mask, -2 for a mask that is not one byte.
int wholeByte(std::uint32_t mask, int pixelBytes)
{
  if (mask == 0)
    return -1;
  // For example 0x0000FF00 equals 0xFF shifted left by 8, so its source byte is 1.
  for (int b = 0; b < pixelBytes; ++b)
    if (mask == 0xFFu << (8 * b))
      return b;
  return -2;
}

std::optional<ByteShuffler> byteShuffler(const BmpLayout& layout, int components)
{
  const int pixelBytes = layout.bitsPerPixel / 8;
  const std::array<std::uint32_t, 4> masks{layout.masks.red, layout.masks.green, layout.masks.blue, layout.masks.alpha};
  std::array<int, 4> source{-1, -1, -1, -1};
  for (std::size_t c = 0; c < std::size_t(components); ++c) {
    source[c] = wholeByte(masks[c], pixelBytes);
    if (source[c] == -2)
      return std::nullopt;
  }
  return ByteShuffler(pixelBytes, components, source, layout.width);
}

std::uint32_t pixelAt(const std::uint8_t* source, int x, int bytes)
{
  const std::uint8_t* p = source + long(x) * bytes;
  std::uint32_t value = 0;
  // The lowest byte comes first: 0x11, 0x22, 0x33 give 0x332211. Only the pixel's own bytes are
  // read, so the last pixel of a 24-bit row does not reach past the row.
  for (int b = bytes - 1; b >= 0; --b)
    value = (value << 8) | p[b];
  return value;
}

} // namespace

RowDecoder::Channel RowDecoder::makeChannel(std::uint32_t mask, std::uint8_t absent)
{
  Channel channel;
  channel.mask = mask;
  channel.absent = absent;
  if (mask == 0)
    return channel;
  channel.shift = std::countr_zero(mask);
  channel.bits = std::bit_width(mask >> channel.shift);
  // Below 8 bits top is at most 127, so the 128 entries of the scale suffice.
  if (channel.bits < 8) {
    const std::uint32_t top = (1u << channel.bits) - 1;
    // Adding top / 2 rounds to the nearest: with 5 bits, 16 gives (4080 + 15) / 31 = 132, and 31
    // gives 255.
    for (std::uint32_t v = 0; v <= top; ++v)
      channel.scale[v] = std::uint8_t((v * 255 + top / 2) / top);
  }
  return channel;
}

std::uint8_t RowDecoder::Channel::operator()(std::uint32_t pixel) const
{
  if (mask == 0)
    return absent;
  const std::uint32_t value = (pixel & mask) >> shift;
  // Wide channels keep their top 8 bits; narrow ones stretch to the full range.
  return bits >= 8 ? std::uint8_t(value >> (bits - 8)) : scale[value];
}

RowDecoder::RowDecoder(const BmpLayout& layout, int outputComponents) : m_layout(layout), m_components(outputComponents)
{
  if (layout.encoding != PixelEncoding::Masked)
    return;
  m_shuffler = byteShuffler(layout, outputComponents);
  // Red, green, blue, alpha is also the output order. Without an alpha mask the pixels come out
  // opaque, while a missing colour gives 0.
  m_channels = {makeChannel(layout.masks.red, 0), makeChannel(layout.masks.green, 0), makeChannel(layout.masks.blue, 0),
                makeChannel(layout.masks.alpha, 255)};
}

bool RowDecoder::decode(const std::uint8_t* source, std::uint8_t* output) const
{
  if (m_layout.encoding == PixelEncoding::Indexed)
    return decodeIndexed(source, output);
  decodeMasked(source, output);
  return true;
}

bool RowDecoder::decodeIndexed(const std::uint8_t* source, std::uint8_t* output) const
{
  const int bits = m_layout.bitsPerPixel;
  const unsigned mask = (1u << bits) - 1;
  const unsigned limit = unsigned(m_layout.paletteSize);
  const std::size_t components = std::size_t(m_components);
  unsigned worst = 0;
  int x = 0;
  for (const std::uint8_t* byte = source; x < m_layout.width; ++byte) {
    // The leftmost pixel is in the byte's high bits.
    for (int shift = 8 - bits; shift >= 0 && x < m_layout.width; shift -= bits, ++x) {
      // At 4 bits the byte 0x2F gives 2, then 15.
      const unsigned index = (unsigned(*byte) >> shift) & mask;
      // Keeping the largest index leaves a single comparison with the palette size for the whole
      // row.
      worst = index > worst ? index : worst;
      putColour(output + std::size_t(x) * components, m_layout.palette[index], components);
    }
  }
  return worst < limit;
}

void RowDecoder::decodeMasked(const std::uint8_t* source, std::uint8_t* output) const
{
  if (m_shuffler) {
    m_shuffler->run(source, output);
    return;
  }
  const int bytes = m_layout.bitsPerPixel / 8;
  for (int x = 0; x < m_layout.width; ++x) {
    const std::uint32_t pixel = pixelAt(source, x, bytes);
    std::uint8_t* out = output + long(x) * m_components;
    for (int c = 0; c < m_components; ++c)
      out[c] = m_channels[std::size_t(c)](pixel);
  }
}

} // namespace orvex::bmp
