#include "HugePages.h"

#include <cstdlib>
#include <sys/mman.h>

namespace orvex::bmp {
namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Below this, rounding up to whole huge pages would waste a large share of the buffer.
constexpr std::size_t kHugeBuffersFrom = 2 * kHugePage;

} // namespace

std::uint8_t* allocatePixelBuffer(std::size_t bytes)
{
#ifdef MADV_HUGEPAGE
  if (bytes >= kHugeBuffersFrom && bytes <= SIZE_MAX - kHugePage) {
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* buffer = std::aligned_alloc(kHugePage, rounded);
    // Only a hint: where the kernel declines, the buffer works with small pages.
    if (buffer)
      ::madvise(buffer, rounded, MADV_HUGEPAGE);
    return static_cast<std::uint8_t*>(buffer);
  }
#endif
  return static_cast<std::uint8_t*>(std::malloc(bytes));
}

} // namespace orvex::bmp
