/*
 * Keeps one on/off flag per seam, all off at program start, for Fails to read back without side
 * effects.
 */
#include "framework/core/TestSeams.h"

#include <array>
#include <cstddef>

namespace fw::seams {
namespace {

std::array<bool, std::size_t(Seam::Count)> g_failing{};

} // namespace

void SetFailing(Seam seam, bool failing)
{
  g_failing[std::size_t(seam)] = failing;
}

bool Fails(Seam seam)
{
  return g_failing[std::size_t(seam)];
}

void Reset()
{
  g_failing.fill(false);
}

} // namespace fw::seams
