#include "BmpLayout.h"

#include <algorithm>
#include <climits>

namespace orvex::bmp {
namespace {

// The densest encoding, RLE, fills at most 255 pixels from two bytes: a header that claims more
// pixels than that for the pixel bytes the file holds asks for memory nothing could fill.
constexpr std::uint64_t kMaxPixelsPerDataByte = 128;

enum Compression : std::uint32_t {
  kRgb = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitFields = 3, // OS/2 2.x: Huffman 1D
  kJpeg = 4,      // OS/2 2.x: RLE24
  kPng = 5,
  kAlphaBitFields = 6,
};

class HeadBytes {
public:
  explicit HeadBytes(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
  bool has(std::size_t end) const { return end <= m_bytes.size(); }
  std::size_t size() const { return m_bytes.size(); }
  std::uint8_t u8(std::size_t at) const { return m_bytes[at]; }
  std::uint16_t u16(std::size_t at) const
  {
    return std::uint16_t(m_bytes[at] | (m_bytes[at + 1] << 8));
  }
  std::uint32_t u32(std::size_t at) const
  {
    return std::uint32_t(m_bytes[at]) | (std::uint32_t(m_bytes[at + 1]) << 8) |
           (std::uint32_t(m_bytes[at + 2]) << 16) | (std::uint32_t(m_bytes[at + 3]) << 24);
  }
  std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }

private:
  std::span<const std::uint8_t> m_bytes;
};

LayoutResult refuse(std::string why) { return {std::nullopt, std::move(why)}; }

bool isIndexedDepth(int bits) { return bits == 1 || bits == 2 || bits == 4 || bits == 8; }
bool isDirectDepth(int bits) { return bits == 16 || bits == 24 || bits == 32; }

ChannelMasks defaultMasks(int bits)
{
  if (bits == 16)
    return {0x7C00, 0x03E0, 0x001F, 0};
  return {0xFF0000, 0x00FF00, 0x0000FF, 0};
}

} // namespace

LayoutResult parseBmpLayout(std::span<const std::uint8_t> headSpan, std::uint64_t fileSize)
{
  const HeadBytes head(headSpan);
  if (fileSize == 0)
    return refuse("the file is empty");
  if (!head.has(2) || head.u8(0) != 'B' || head.u8(1) != 'M')
    return refuse("it is not a bitmap (no BM signature)");
  if (!head.has(18))
    return refuse("the file ends inside its header");

  const std::uint32_t dataOffset = head.u32(10);
  const std::uint32_t headerSize = head.u32(14);
  const bool coreHeader = headerSize == 12;
  const bool os2Header = headerSize == 16 || headerSize == 64;
  const bool windowsHeader = headerSize == 40 || headerSize == 52 || headerSize == 56 ||
                             headerSize == 108 || headerSize == 124;
  if (!coreHeader && !os2Header && !windowsHeader)
    return refuse("its header has an unknown size of " + std::to_string(headerSize) + " bytes");
  const std::size_t headerEnd = 14 + std::size_t(headerSize);
  if (!head.has(headerEnd))
    return refuse("the file ends inside its header");

  BmpLayout layout;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint16_t planes = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t colorsUsed = 0;
  if (coreHeader) {
    width = head.u16(18);
    height = head.u16(20);
    planes = head.u16(22);
    layout.bitsPerPixel = head.u16(24);
  } else {
    width = head.i32(18);
    height = head.i32(22);
    planes = head.u16(26);
    layout.bitsPerPixel = head.u16(28);
    if (headerSize >= 40) {
      compression = head.u32(30);
      colorsUsed = head.u32(46);
    }
  }

  if (planes != 1)
    return refuse("it claims " + std::to_string(planes) + " colour planes; bitmaps have one");
  if (width <= 0)
    return refuse("its width is " + std::to_string(width));
  if (height == 0 || height == INT_MIN)
    return refuse("its height is " + std::to_string(height));
  layout.topDown = height < 0;
  layout.width = int(width);
  layout.height = int(height < 0 ? -height : height);

  const int bits = layout.bitsPerPixel;
  const std::string depth = std::to_string(bits) + " bits a pixel";
  if (os2Header && (compression == kBitFields || compression == kJpeg))
    return refuse("its OS/2 Huffman or RLE24 compression is not supported");
  switch (compression) {
  case kRgb:
    if (isIndexedDepth(bits)) {
      layout.encoding = PixelEncoding::Indexed;
    } else if (isDirectDepth(bits)) {
      layout.encoding = PixelEncoding::Masked;
      layout.masks = defaultMasks(bits);
    } else {
      return refuse("it has " + depth);
    }
    break;
  case kRle8:
  case kRle4:
    if (bits != (compression == kRle8 ? 8 : 4))
      return refuse("its run-length compression does not fit " + depth);
    layout.encoding = compression == kRle8 ? PixelEncoding::Rle8 : PixelEncoding::Rle4;
    break;
  case kBitFields:
  case kAlphaBitFields:
    if (bits != 16 && bits != 32)
      return refuse("its colour masks do not fit " + depth);
    layout.encoding = PixelEncoding::Masked;
    break;
  case kJpeg:
    return refuse("it holds JPEG data, not bitmap pixels");
  case kPng:
    return refuse("it holds PNG data, not bitmap pixels");
  default:
    return refuse("it uses unknown compression " + std::to_string(compression));
  }

  // Masks sit at the end of the 40-byte header: inside larger headers, after a 40-byte one.
  std::size_t paletteStart = headerEnd;
  if (compression == kBitFields || compression == kAlphaBitFields) {
    const bool withAlpha = compression == kAlphaBitFields || headerSize >= 56;
    const std::size_t masksEnd = 54 + (withAlpha ? 16 : 12);
    if (!head.has(masksEnd))
      return refuse("the file ends inside its colour masks");
    const std::uint32_t used = bits == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    layout.masks = {head.u32(54) & used, head.u32(58) & used, head.u32(62) & used,
                    withAlpha ? head.u32(66) & used : 0};
    if ((layout.masks.red | layout.masks.green | layout.masks.blue) == 0)
      return refuse("its colour masks are empty");
    paletteStart = std::max(paletteStart, masksEnd);
  }

  if (dataOffset < paletteStart)
    return refuse("its pixel data would start inside the header");
  if (dataOffset >= fileSize)
    return refuse("the file ends before its pixel data");

  if (layout.encoding != PixelEncoding::Masked) {
    // Fewer entries than the depth allows are fine, as long as no pixel uses the missing ones.
    const std::size_t entryBytes = coreHeader ? 3 : 4;
    const std::uint64_t depthEntries = std::uint64_t(1) << bits;
    const std::uint64_t declared = colorsUsed == 0 ? depthEntries : colorsUsed;
    const std::uint64_t room = (dataOffset - paletteStart) / entryBytes;
    const std::uint64_t inHead = head.size() > paletteStart ? (head.size() - paletteStart) / entryBytes : 0;
    layout.paletteSize = int(std::min({declared, depthEntries, room, inHead}));
    if (layout.paletteSize == 0)
      return refuse("it has no palette");
    for (int i = 0; i < layout.paletteSize; ++i) {
      const std::size_t at = paletteStart + std::size_t(i) * entryBytes;
      layout.palette[std::size_t(i)] = {head.u8(at + 2), head.u8(at + 1), head.u8(at), 255};
    }
  }

  layout.dataOffset = dataOffset;
  const std::uint64_t present = fileSize - dataOffset;
  if (layout.isRle()) {
    if (layout.topDown)
      return refuse("it is run-length compressed and top-down, which bitmaps cannot be");
    layout.dataBytes = present;
  } else {
    const std::uint64_t rowBits = std::uint64_t(layout.width) * std::uint64_t(bits);
    layout.rowBytes = (rowBits + 7) / 8;
    layout.rowStride = (rowBits + 31) / 32 * 4;
    // The last row may come without its padding.
    const std::uint64_t fullRows =
        present < layout.rowBytes ? 0 : 1 + (present - layout.rowBytes) / layout.rowStride;
    layout.rowsInFile = int(std::min<std::uint64_t>(fullRows, std::uint64_t(layout.height)));
    if (layout.rowsInFile == 0)
      return refuse("the file ends before the first row of pixels");
    layout.dataBytes = std::min(present, layout.rowStride * std::uint64_t(layout.height));
  }

  const std::uint64_t pixels = std::uint64_t(layout.width) * std::uint64_t(layout.height);
  if (pixels / kMaxPixelsPerDataByte > layout.dataBytes)
    return refuse("it claims " + std::to_string(layout.width) + " x " + std::to_string(layout.height) +
                  " pixels from " + std::to_string(layout.dataBytes) + " bytes of pixel data");
  return {layout, {}};
}

} // namespace orvex::bmp
