#pragma once
// Reading a bitmap in two steps, the way the pipeline asks: first what the picture is (checked
// against the file, nothing large allocated), then its pixels into a buffer the caller owns.
#include "BmpLayout.h"
#include "ReadOnlyFile.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvex::bmp {

struct CheckedBmp {
  BmpLayout layout;
  int components = 3;  // 4 when the file has alpha or leaves pixels undefined (transparent)
  std::string warning; // a picture shown in part says why
};

struct CheckResult {
  std::optional<CheckedBmp> bmp;
  std::string problem;
};

// Reads the headers (and, for run-length data, follows the stream without keeping pixels). A
// picture that would take more than `affordableBytes` on its way to the screen is refused before
// its stream is followed.
CheckResult checkBmp(const ReadOnlyFile& file, std::uint64_t affordableBytes = UINT64_MAX);

// Writes width * height * components bytes to `output`, bottom row first. Returns why the pixels
// could not be read, or an empty string; after a failure the output must be dropped.
std::string decodeBmp(const ReadOnlyFile& file, const CheckedBmp& bmp, std::uint8_t* output);

} // namespace orvex::bmp
