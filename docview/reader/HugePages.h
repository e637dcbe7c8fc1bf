#pragma once
// Asks the kernel to back a large, freshly allocated buffer with huge pages: the first touch of
// every 4 KiB page of a picture's output can cost more than decoding into it.
#include <cstddef>

namespace orvex::bmp {

void preferHugePages(void* buffer, std::size_t bytes);

} // namespace orvex::bmp
