#pragma once
// How much memory a picture takes on its way to the screen, and how much the process can still
// get, so that a picture that cannot be shown is refused before anything large is allocated.
#include "BmpLayout.h"

#include <cstdint>

namespace orvex::bmp {

// The decoded pixels, VTK's texture copy of them and the OpenGL driver's own copy (both four bytes
// a pixel, whatever the picture's channels); tiles of pictures beyond the largest texture come out
// of the same copies. Run-length pictures are counted with alpha: their gaps are not known yet.
std::uint64_t bytesToShow(const BmpLayout& layout, int components);

// The least of the address-space limit's headroom, the memory cgroup's room and the system's
// available memory; what cannot be read does not count.
std::uint64_t memoryTheProcessCanGet();

} // namespace orvex::bmp
