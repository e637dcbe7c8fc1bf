#pragma once
// Turns one row of uncompressed pixel data (indexed or masked) into RGB or RGBA bytes.
#include "BmpLayout.h"
#include "ByteShuffler.h"

#include <optional>

namespace orvex::bmp {

class RowDecoder {
public:
  RowDecoder(const BmpLayout& layout, int outputComponents);
  // Writes the row's width pixels to `output`; false when a pixel names a colour beyond the
  // palette (that pixel is written black).
  bool decode(const std::uint8_t* source, std::uint8_t* output) const;

private:
  // One channel of a masked pixel, scaled to 8 bits.
  struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;                          // width of the mask from its lowest to its highest bit
    std::array<std::uint8_t, 128> scale{}; // narrow channels: value to 8 bits
    std::uint8_t absent = 0;               // what a channel without mask gives
    std::uint8_t operator()(std::uint32_t pixel) const;
  };
  static Channel makeChannel(std::uint32_t mask, std::uint8_t absent);

  bool decodeIndexed(const std::uint8_t* source, std::uint8_t* output) const;
  void decodeMasked(const std::uint8_t* source, std::uint8_t* output) const;

  const BmpLayout& m_layout;
  int m_components;
  std::optional<ByteShuffler> m_shuffler; // set when every channel is a whole byte
  std::array<Channel, 4> m_channels;
};

} // namespace orvex::bmp
