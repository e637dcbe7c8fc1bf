#pragma once
// Memory for a picture's pixels that the kernel backs with huge pages: the first touch of every
// 4 KiB page of a fresh buffer can cost more than decoding into it.
#include <cstddef>
#include <cstdint>

namespace orvex::bmp {

// `bytes` of uninitialised memory, released with std::free; null when there is not enough.
// Buffers of two huge pages or more start and end on huge-page boundaries, so that no part of
// them falls back to small pages; smaller ones come from malloc as they are.
std::uint8_t* allocatePixelBuffer(std::size_t bytes);

} // namespace orvex::bmp
