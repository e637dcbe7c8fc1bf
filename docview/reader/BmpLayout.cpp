/*
 * Turns the leading bytes of a bitmap and the file's full size into a layout that the decoder can
 * follow without checking the headers again, or into a sentence saying why the file is refused. A
 * parser object runs a fixed chain of steps that share its members: header fields are read raw,
 * checked, then copied or converted into the layout. The order matters, since each step uses
 * offsets, depths or encodings that an earlier one has proved. The first refusal ends the chain.
 * No pixels are read here; their extent is worked out from sizes alone.
 */
#include "BmpLayout.h"

#include <algorithm>
#include <climits>

namespace orvex::bmp {
namespace {

// The densest encoding, RLE, fills at most 255 pixels from two bytes: a header that claims more
// pixels than that for the pixel bytes the file holds asks for memory nothing could fill.
constexpr std::uint64_t kMaxPixelsPerDataByte = 128;

// The numbers are those stored in the file. The same number can mean something else under an OS/2
// header, so the header kind has to be known before the value is interpreted.
enum Compression : std::uint32_t {
  kRgb = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitFields = 3, // OS/2 2.x: Huffman 1D
  kJpeg = 4,      // OS/2 2.x: RLE24
  kPng = 5,
  kAlphaBitFields = 6,
};

// Little-endian reads at absolute file offsets. The accessors don't check bounds: has(end) must
// have succeeded first, with end one past the last byte wanted. It is only a view, so the caller's
// bytes must outlive it.
class HeadBytes {
public:
  explicit HeadBytes(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
  bool has(std::size_t end) const { return end <= m_bytes.size(); }
  std::size_t size() const { return m_bytes.size(); }
  std::uint8_t u8(std::size_t at) const { return m_bytes[at]; }
  std::uint16_t u16(std::size_t at) const { return std::uint16_t(m_bytes[at] | (m_bytes[at + 1] << 8)); }
  std::uint32_t u32(std::size_t at) const
  {
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return std::uint32_t(m_bytes[at]) | (std::uint32_t(m_bytes[at + 1]) << 8) | (std::uint32_t(m_bytes[at + 2]) << 16) |
           (std::uint32_t(m_bytes[at + 3]) << 24);
  }
  std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }

private:
  std::span<const std::uint8_t> m_bytes;
};

bool isIndexedDepth(int bits)
{
  return bits == 1 || bits == 2 || bits == 4 || bits == 8;
}
bool isDirectDepth(int bits)
{
  return bits == 16 || bits == 24 || bits == 32;
}

// Masks for pixels whose file brings none: five bits a channel at 16 bits, eight otherwise. The
// alpha mask is 0, so the spare bits of 16- and 32-bit pixels don't count as transparency.
ChannelMasks defaultMasks(int bits)
{
  if (bits == 16)
    return {0x7C00, 0x03E0, 0x001F, 0};
  return {0xFF0000, 0x00FF00, 0x0000FF, 0};
}

// Why a step refuses the file; none when the step's part of the layout is filled in.
using Refusal = std::optional<std::string>;

// The layout read step by step, each step trusting only what the steps before it checked.
class LayoutParser {
public:
  LayoutParser(std::span<const std::uint8_t> head, std::uint64_t fileSize) : m_head(head), m_fileSize(fileSize) {}

  LayoutResult parse()
  {
    // The list order is the order of dependence. For example, the palette's room is a subtraction
    // that would wrap around if placePixelData had not run before it.
    for (Refusal (LayoutParser::*step)() :
         {&LayoutParser::readInfoHeader, &LayoutParser::checkGeometry, &LayoutParser::chooseEncoding,
          &LayoutParser::readMasks, &LayoutParser::placePixelData, &LayoutParser::readPalette,
          &LayoutParser::measureRows, &LayoutParser::checkPixelClaim})
      if (Refusal why = (this->*step)())
        return {std::nullopt, std::move(*why)};
    return {m_layout, {}};
  }

private:
  Refusal readInfoHeader();
  Refusal checkGeometry();
  Refusal chooseEncoding();
  Refusal readMasks();
  Refusal placePixelData();
  Refusal readPalette();
  Refusal measureRows();
  Refusal checkPixelClaim();

  const HeadBytes m_head;
  const std::uint64_t m_fileSize;
  BmpLayout m_layout;
  // What the file header and the info header say.
  std::uint32_t m_dataOffset = 0;
  std::uint32_t m_headerSize = 0;
  std::size_t m_headerEnd = 0;
  bool m_coreHeader = false;
  bool m_os2Header = false;
  // Wider than the file's fields, so that the most negative 32-bit height can be negated or
  // reported without overflow.
  std::int64_t m_width = 0;
  std::int64_t m_height = 0;
  std::uint16_t m_planes = 0;
  std::uint32_t m_compression = kRgb;
  std::uint32_t m_colorsUsed = 0;
  // Where the encoding's masks, then the palette, stand.
  bool m_masksInFile = false;
  std::size_t m_paletteStart = 0;
};

Refusal LayoutParser::readInfoHeader()
{
  if (m_fileSize == 0)
    return "the file is empty";
  if (!m_head.has(2) || m_head.u8(0) != 'B' || m_head.u8(1) != 'M')
    return "it is not a bitmap (no BM signature)";
  if (!m_head.has(18))
    return "the file ends inside its header";
  m_dataOffset = m_head.u32(10);
  m_headerSize = m_head.u32(14);
  m_coreHeader = m_headerSize == 12;
  m_os2Header = m_headerSize == 16 || m_headerSize == 64;
  const bool windowsHeader =
    m_headerSize == 40 || m_headerSize == 52 || m_headerSize == 56 || m_headerSize == 108 || m_headerSize == 124;
  if (!m_coreHeader && !m_os2Header && !windowsHeader)
    return "its header has an unknown size of " + std::to_string(m_headerSize) + " bytes";
  // The info header follows the 14-byte file header. This one check covers the field reads below:
  // the 12-byte header ends at 26, just past its depth, the 16-byte one at 30, and a 40-byte one
  // at 54.
  m_headerEnd = 14 + std::size_t(m_headerSize);
  if (!m_head.has(m_headerEnd))
    return "the file ends inside its header";
  if (m_coreHeader) {
    m_width = m_head.u16(18);
    m_height = m_head.u16(20);
    m_planes = m_head.u16(22);
    m_layout.bitsPerPixel = m_head.u16(24);
    return {};
  }
  m_width = m_head.i32(18);
  m_height = m_head.i32(22);
  m_planes = m_head.u16(26);
  m_layout.bitsPerPixel = m_head.u16(28);
  // Shorter headers stop before these fields, which then keep their defaults: uncompressed, with
  // the full palette for the depth.
  if (m_headerSize >= 40) {
    m_compression = m_head.u32(30);
    m_colorsUsed = m_head.u32(46);
  }
  return {};
}

Refusal LayoutParser::checkGeometry()
{
  if (m_planes != 1)
    return "it claims " + std::to_string(m_planes) + " colour planes; bitmaps have one";
  if (m_width <= 0)
    return "its width is " + std::to_string(m_width);
  // INT_MIN is refused because its magnitude does not fit the layout's int.
  if (m_height == 0 || m_height == INT_MIN)
    return "its height is " + std::to_string(m_height);
  // A negative height marks rows stored from the top down. The 12-byte header's height is
  // unsigned, so it can't say this.
  m_layout.topDown = m_height < 0;
  m_layout.width = int(m_width);
  m_layout.height = int(m_height < 0 ? -m_height : m_height);
  return {};
}

// The one place that tells the compressions apart: the later steps go by the encoding chosen here.
Refusal LayoutParser::chooseEncoding()
{
  const int bits = m_layout.bitsPerPixel;
  const std::string depth = std::to_string(bits) + " bits a pixel";
  switch (m_compression) {
  case kRgb:
    if (isIndexedDepth(bits)) {
      m_layout.encoding = PixelEncoding::Indexed;
    } else if (isDirectDepth(bits)) {
      m_layout.encoding = PixelEncoding::Masked;
      m_layout.masks = defaultMasks(bits);
    } else {
      return "it has " + depth;
    }
    return {};
  case kRle8:
  case kRle4:
    if (bits != (m_compression == kRle8 ? 8 : 4))
      return "its run-length compression does not fit " + depth;
    m_layout.encoding = m_compression == kRle8 ? PixelEncoding::Rle8 : PixelEncoding::Rle4;
    return {};
  case kBitFields:
    if (m_os2Header)
      return "its OS/2 Huffman or RLE24 compression is not supported";
    [[fallthrough]];
  case kAlphaBitFields:
    if (bits != 16 && bits != 32)
      return "its colour masks do not fit " + depth;
    m_layout.encoding = PixelEncoding::Masked;
    m_masksInFile = true;
    return {};
  case kJpeg:
    if (m_os2Header)
      return "its OS/2 Huffman or RLE24 compression is not supported";
    return "it holds JPEG data, not bitmap pixels";
  case kPng:
    return "it holds PNG data, not bitmap pixels";
  default:
    return "it uses unknown compression " + std::to_string(m_compression);
  }
}

// Masks sit at the end of the 40-byte header: inside larger headers, after a 40-byte one.
Refusal LayoutParser::readMasks()
{
  m_paletteStart = m_headerEnd;
  if (!m_masksInFile)
    return {};
  // A 40- or 52-byte header brings three masks unless the compression asks for alpha; from 56
  // bytes on, the fourth belongs to the header.
  const bool withAlpha = m_compression == kAlphaBitFields || m_headerSize >= 56;
  const std::size_t masksEnd = 54 + (withAlpha ? 16 : 12);
  if (!m_head.has(masksEnd))
    return "the file ends inside its colour masks";
  // A 16-bit pixel has no upper half, so mask bits there could never match and are dropped.
  const std::uint32_t used = m_layout.bitsPerPixel == 16 ? 0xFFFFu : 0xFFFFFFFFu;
  m_layout.masks = {m_head.u32(54) & used, m_head.u32(58) & used, m_head.u32(62) & used,
                    withAlpha ? m_head.u32(66) & used : 0};
  if ((m_layout.masks.red | m_layout.masks.green | m_layout.masks.blue) == 0)
    return "its colour masks are empty";
  // After a 40-byte header three masks move the palette from 54 to 66; a 108-byte header already
  // ends at 122, beyond its masks.
  m_paletteStart = std::max(m_paletteStart, masksEnd);
  return {};
}

Refusal LayoutParser::placePixelData()
{
  if (m_dataOffset < m_paletteStart)
    return "its pixel data would start inside the header";
  if (m_dataOffset >= m_fileSize)
    return "the file ends before its pixel data";
  m_layout.dataOffset = m_dataOffset;
  return {};
}

Refusal LayoutParser::readPalette()
{
  if (m_layout.encoding == PixelEncoding::Masked)
    return {};
  // Fewer entries than the depth allows are fine, as long as no pixel uses the missing ones.
  const std::size_t entryBytes = m_coreHeader ? 3 : 4;
  const std::uint64_t depthEntries = std::uint64_t(1) << m_layout.bitsPerPixel;
  const std::uint64_t declared = m_colorsUsed == 0 ? depthEntries : m_colorsUsed;
  const std::uint64_t room = (m_dataOffset - m_paletteStart) / entryBytes;
  const std::uint64_t inHead = m_head.size() > m_paletteStart ? (m_head.size() - m_paletteStart) / entryBytes : 0;
  // The smallest of four limits, so neither the head nor the depth's range is overrun. With 8
  // bits, no declared count, a palette at 54 and pixels at 118, there is room for 64 / 4 = 16
  // entries, not 256.
  m_layout.paletteSize = int(std::min({declared, depthEntries, room, inHead}));
  if (m_layout.paletteSize == 0)
    return "it has no palette";
  for (int i = 0; i < m_layout.paletteSize; ++i) {
    const std::size_t at = m_paletteStart + std::size_t(i) * entryBytes;
    // Entries are stored blue, green, red; a fourth byte, where there is one, is ignored and the
    // colour made opaque.
    m_layout.palette[std::size_t(i)] = {m_head.u8(at + 2), m_head.u8(at + 1), m_head.u8(at), 255};
  }
  return {};
}

Refusal LayoutParser::measureRows()
{
  const std::uint64_t present = m_fileSize - m_dataOffset;
  if (m_layout.isRle()) {
    if (m_layout.topDown)
      return "it is run-length compressed and top-down, which bitmaps cannot be";
    // Run-length rows have no fixed size, so everything up to the file's end counts as the stream
    // and no row measures are set.
    m_layout.dataBytes = present;
    return {};
  }
  const std::uint64_t rowBits = std::uint64_t(m_layout.width) * std::uint64_t(m_layout.bitsPerPixel);
  m_layout.rowBytes = (rowBits + 7) / 8;
  // Rows are padded to four bytes: 3 pixels of 24 bits fill 9 bytes and stride 12. With 21 bytes
  // present, that gives 1 + (21 - 9) / 12 = 2 rows.
  m_layout.rowStride = (rowBits + 31) / 32 * 4;
  // The last row may come without its padding.
  const std::uint64_t fullRows =
    present < m_layout.rowBytes ? 0 : 1 + (present - m_layout.rowBytes) / m_layout.rowStride;
  m_layout.rowsInFile = int(std::min<std::uint64_t>(fullRows, std::uint64_t(m_layout.height)));
  if (m_layout.rowsInFile == 0)
    return "the file ends before the first row of pixels";
  m_layout.dataBytes = std::min(present, m_layout.rowStride * std::uint64_t(m_layout.height));
  return {};
}

Refusal LayoutParser::checkPixelClaim()
{
  const std::uint64_t pixels = std::uint64_t(m_layout.width) * std::uint64_t(m_layout.height);
  // Dividing the pixels, rather than multiplying the bytes, can't overflow. It rounds down: 100
  // data bytes admit up to 12927 pixels, and 12928 are refused.
  if (pixels / kMaxPixelsPerDataByte > m_layout.dataBytes)
    return "it claims " + std::to_string(m_layout.width) + " x " + std::to_string(m_layout.height) + " pixels from " +
           std::to_string(m_layout.dataBytes) + " bytes of pixel data";
  return {};
}

} // namespace

// The head must reach past the headers and palette unless the file itself is shorter, because the
// bounds checks go by the head while the pixel extent goes by fileSize.
LayoutResult parseBmpLayout(std::span<const std::uint8_t> head, std::uint64_t fileSize)
{
  return LayoutParser(head, fileSize).parse();
}

} // namespace orvex::bmp
