#include "BmpDecoder.h"

#include "MappedFile.h"
#include "MemoryBudget.h"
#include "ReadBuffer.h"
#include "RleWalker.h"
#include "RowDecoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace orvex::bmp {
namespace {

// Pixel data from this size on is converted straight from the mapped file. Every page mapped and
// unmapped costs a little: large files, which the page cache holds in large pieces once read from
// disk, gain more by skipping the copy out of it; small ones lose.
constexpr std::uint64_t kMapFromBytes = 16 << 20;

// Rows read rather than mapped come this many bytes at a time: small enough to stay in cache
// between the read and the conversion, large enough that system calls do not count.
constexpr std::uint64_t kChunkBytes = 256 * 1024;

const char* const kReadFailed = "the file could not be read to the end (did it change?)";

std::string paletteProblem(const BmpLayout& layout)
{
  return "a pixel names a colour beyond the " + std::to_string(layout.paletteSize) + " the palette holds";
}

std::string mebibytes(std::uint64_t bytes)
{
  return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MiB";
}

std::string memoryProblem(const BmpLayout& layout, std::uint64_t needed, std::uint64_t affordable)
{
  return "showing its " + std::to_string(layout.width) + " x " + std::to_string(layout.height) + " pixels takes " +
         mebibytes(needed) + " of memory, and only " + mebibytes(affordable) + " can be had";
}

std::optional<std::vector<std::uint8_t>> readStream(const ReadOnlyFile& file, const BmpLayout& layout)
{
  std::vector<std::uint8_t> stream(std::size_t(layout.dataBytes));
  if (!file.readAt(layout.dataOffset, stream.data(), stream.size()))
    return std::nullopt;
  return stream;
}

// The output row of a row in the file: the output is bottom row first.
std::uint64_t pictureRow(const BmpLayout& layout, std::uint64_t fileRow)
{
  return layout.topDown ? std::uint64_t(layout.height) - 1 - fileRow : fileRow;
}

// Converts the file's rows [first, first + count), the first of them at `rows`; false when a
// pixel names a colour beyond the palette.
bool convertRows(const RowDecoder& decoder, const BmpLayout& layout, std::size_t outputRowBytes,
                 const std::uint8_t* rows, std::uint64_t first, std::uint64_t count, std::uint8_t* output)
{
  bool indicesFit = true;
  for (std::uint64_t r = 0; r < count; ++r)
    indicesFit &= decoder.decode(rows + r * layout.rowStride, output + pictureRow(layout, first + r) * outputRowBytes);
  return indicesFit;
}

enum class RowsRead { Whole, BadIndex, Failed };

// Straight from the page cache, with no copy of the file's bytes on the way; nothing when the
// pixel data is small or the file cannot be mapped.
std::optional<RowsRead> convertMappedRows(const ReadOnlyFile& file, const RowDecoder& decoder, const BmpLayout& layout,
                                          std::size_t outputRowBytes, std::uint8_t* output)
{
  const auto rowsInFile = std::uint64_t(layout.rowsInFile);
  const std::uint64_t pixelBytes = (rowsInFile - 1) * layout.rowStride + layout.rowBytes;
  if (pixelBytes < kMapFromBytes)
    return std::nullopt;
  const MappedFile map(file, layout.dataOffset + pixelBytes);
  if (!map.data())
    return std::nullopt;
  bool indicesFit = true;
  auto convert = [&] {
    const std::uint8_t* rows = map.data() + layout.dataOffset;
    indicesFit = convertRows(decoder, layout, outputRowBytes, rows, 0, rowsInFile, output);
  };
  if (!catchingBusError(convert))
    return RowsRead::Failed;
  return indicesFit ? RowsRead::Whole : RowsRead::BadIndex;
}

RowsRead convertReadRows(const ReadOnlyFile& file, const RowDecoder& decoder, const BmpLayout& layout,
                         std::size_t outputRowBytes, std::uint8_t* output)
{
  const auto rowsInFile = std::uint64_t(layout.rowsInFile);
  const std::uint64_t rowsPerChunk = std::clamp<std::uint64_t>(kChunkBytes / layout.rowStride, 1, rowsInFile);
  ReadBuffer chunk(std::size_t(rowsPerChunk * layout.rowStride));
  bool indicesFit = true;
  for (std::uint64_t first = 0; first < rowsInFile && indicesFit; first += rowsPerChunk) {
    const std::uint64_t count = std::min(rowsPerChunk, rowsInFile - first);
    const std::uint64_t bytes = (count - 1) * layout.rowStride + layout.rowBytes;
    const std::uint8_t* rowsRead = chunk.read(file, layout.dataOffset + first * layout.rowStride, std::size_t(bytes));
    if (!rowsRead)
      return RowsRead::Failed;
    indicesFit = convertRows(decoder, layout, outputRowBytes, rowsRead, first, count, output);
  }
  return indicesFit ? RowsRead::Whole : RowsRead::BadIndex;
}

std::string decodeRows(const ReadOnlyFile& file, const CheckedBmp& bmp, std::uint8_t* output)
{
  const BmpLayout& layout = bmp.layout;
  const RowDecoder decoder(layout, bmp.components);
  const std::size_t outputRowBytes = std::size_t(layout.width) * std::size_t(bmp.components);
  std::optional<RowsRead> read = convertMappedRows(file, decoder, layout, outputRowBytes, output);
  if (!read)
    read = convertReadRows(file, decoder, layout, outputRowBytes, output);
  if (*read == RowsRead::Failed)
    return kReadFailed;
  if (*read == RowsRead::BadIndex)
    return paletteProblem(layout);
  for (auto fileRow = std::uint64_t(layout.rowsInFile); fileRow < std::uint64_t(layout.height); ++fileRow)
    std::memset(output + pictureRow(layout, fileRow) * outputRowBytes, 0, outputRowBytes);
  return {};
}

} // namespace

CheckResult checkBmp(const ReadOnlyFile& file, std::uint64_t affordableBytes)
{
  std::vector<std::uint8_t> head(std::size_t(std::min<std::uint64_t>(file.size(), kBmpHeadBytes)));
  if (!file.readAt(0, head.data(), head.size()))
    return {std::nullopt, kReadFailed};
  LayoutResult parsed = parseBmpLayout(head, file.size());
  if (!parsed.layout)
    return {std::nullopt, parsed.problem};

  CheckedBmp bmp{*parsed.layout, 3, {}};
  const BmpLayout& layout = bmp.layout;
  if (layout.hasAlpha() || layout.isTruncated())
    bmp.components = 4;
  if (const std::uint64_t needed = bytesToShow(layout, bmp.components); needed > affordableBytes)
    return {std::nullopt, memoryProblem(layout, needed, affordableBytes)};
  if (layout.isRle()) {
    const auto stream = readStream(file, layout);
    if (!stream)
      return {std::nullopt, kReadFailed};
    const RleWalk walk = walkRle(*stream, layout, nullptr, 0);
    if (walk.badIndex)
      return {std::nullopt, paletteProblem(layout)};
    if (walk.hasGaps)
      bmp.components = 4;
  } else {
    if (layout.isTruncated())
      bmp.warning = "the file ends after " + std::to_string(layout.rowsInFile) + " of its " +
                    std::to_string(layout.height) + " rows; the rest is left transparent";
  }
  return {bmp, {}};
}

std::string decodeBmp(const ReadOnlyFile& file, const CheckedBmp& bmp, std::uint8_t* output)
{
  const BmpLayout& layout = bmp.layout;
  if (!layout.isRle())
    return decodeRows(file, bmp, output);

  const std::size_t outputBytes = std::size_t(layout.width) * std::size_t(layout.height) * std::size_t(bmp.components);
  std::memset(output, 0, outputBytes);
  const auto stream = readStream(file, layout);
  if (!stream)
    return kReadFailed;
  // The stream was checked before, but the file may have changed since.
  if (walkRle(*stream, layout, output, bmp.components).badIndex)
    return paletteProblem(layout);
  return {};
}

} // namespace orvex::bmp
