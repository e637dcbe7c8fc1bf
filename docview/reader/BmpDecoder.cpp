#include "BmpDecoder.h"

#include "ReadBuffer.h"
#include "RleWalker.h"
#include "RowDecoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace orvex::bmp {
namespace {

// Uncompressed rows are read this many bytes at a time: small enough to stay in cache between
// the read and the conversion, large enough that system calls do not count.
constexpr std::uint64_t kChunkBytes = 256 * 1024;

const char* const kReadFailed = "the file could not be read to the end (did it change?)";

std::string paletteProblem(const BmpLayout& layout)
{
  return "a pixel names a colour beyond the " + std::to_string(layout.paletteSize) +
         " the palette holds";
}

std::optional<std::vector<std::uint8_t>> readStream(const ReadOnlyFile& file, const BmpLayout& layout)
{
  std::vector<std::uint8_t> stream(std::size_t(layout.dataBytes));
  if (!file.readAt(layout.dataOffset, stream.data(), stream.size()))
    return std::nullopt;
  return stream;
}

std::string decodeRows(const ReadOnlyFile& file, const CheckedBmp& bmp, std::uint8_t* output)
{
  const BmpLayout& layout = bmp.layout;
  const RowDecoder rows(layout, bmp.components);
  const std::size_t outputRowBytes = std::size_t(layout.width) * std::size_t(bmp.components);
  const auto rowsInFile = std::uint64_t(layout.rowsInFile);
  const std::uint64_t rowsPerChunk = std::clamp<std::uint64_t>(kChunkBytes / layout.rowStride, 1, rowsInFile);
  ReadBuffer chunk(std::size_t(rowsPerChunk * layout.rowStride));
  auto outputRow = [&](std::uint64_t fileRow) {
    const std::uint64_t row = layout.topDown ? std::uint64_t(layout.height) - 1 - fileRow : fileRow;
    return output + row * outputRowBytes;
  };

  bool indicesFit = true;
  for (std::uint64_t first = 0; first < rowsInFile && indicesFit; first += rowsPerChunk) {
    const std::uint64_t count = std::min(rowsPerChunk, rowsInFile - first);
    const std::uint64_t bytes = (count - 1) * layout.rowStride + layout.rowBytes;
    const std::uint8_t* rowsRead = chunk.read(file, layout.dataOffset + first * layout.rowStride, std::size_t(bytes));
    if (!rowsRead)
      return kReadFailed;
    for (std::uint64_t r = 0; r < count; ++r)
      indicesFit &= rows.decode(rowsRead + r * layout.rowStride, outputRow(first + r));
  }
  if (!indicesFit)
    return paletteProblem(layout);
  for (std::uint64_t fileRow = rowsInFile; fileRow < std::uint64_t(layout.height); ++fileRow)
    std::memset(outputRow(fileRow), 0, outputRowBytes);
  return {};
}

} // namespace

CheckResult checkBmp(const ReadOnlyFile& file)
{
  std::vector<std::uint8_t> head(std::size_t(std::min<std::uint64_t>(file.size(), kBmpHeadBytes)));
  if (!file.readAt(0, head.data(), head.size()))
    return {std::nullopt, kReadFailed};
  LayoutResult parsed = parseBmpLayout(head, file.size());
  if (!parsed.layout)
    return {std::nullopt, parsed.problem};

  CheckedBmp bmp{*parsed.layout, 3, {}};
  const BmpLayout& layout = bmp.layout;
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
    if (layout.hasAlpha() || layout.isTruncated())
      bmp.components = 4;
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

  const std::size_t outputBytes =
      std::size_t(layout.width) * std::size_t(layout.height) * std::size_t(bmp.components);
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
