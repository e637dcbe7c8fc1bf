/*
 * Computes the bytes a picture needs from its layout, and the bytes the process may still take
 * from three Linux sources. Each source function answers kUnlimited when it finds no limit or
 * cannot read one, so the minimum taken at the end passes over it. Nothing is cached: each call
 * reads the sources again.
 */
#include "MemoryBudget.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace orvex::bmp {
namespace {

constexpr std::uint64_t kUnlimited = std::numeric_limits<std::uint64_t>::max();

std::uint64_t addressSpaceHeadroom()
{
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    return kUnlimited;
  // The first number in statm is the whole virtual size in pages, the quantity that RLIMIT_AS
  // limits.
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  if (!(statm >> pages))
    return kUnlimited;
  const std::uint64_t used = pages * std::uint64_t(sysconf(_SC_PAGESIZE));
  return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

// A number from a cgroup file; "max" and unreadable files give nothing.
std::uint64_t cgroupValue(const std::string& path)
{
  std::ifstream file(path);
  std::string text;
  if (!(file >> text) || text == "max")
    return kUnlimited;
  try {
    return std::stoull(text);
  } catch (const std::exception&) {
    return kUnlimited;
  }
}

std::uint64_t cgroupRoom()
{
  // Under cgroup v2 the process's group is the one line "0::/path".
  std::ifstream groups("/proc/self/cgroup");
  std::string line;
  while (std::getline(groups, line)) {
    if (line.rfind("0::", 0) != 0)
      continue;
    // Dropping the three characters of "0::" turns "0::/a/b" into "/sys/fs/cgroup/a/b".
    const std::string dir = "/sys/fs/cgroup" + line.substr(3);
    const std::uint64_t max = cgroupValue(dir + "/memory.max");
    if (max == kUnlimited)
      return kUnlimited;
    const std::uint64_t current = cgroupValue(dir + "/memory.current");
    // Usage may stand above the maximum; the unsigned difference would then wrap to a huge number,
    // so the room counts as 0.
    return current == kUnlimited ? max : (max > current ? max - current : 0);
  }
  return kUnlimited;
}

std::uint64_t systemAvailable()
{
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::uint64_t kib = 0;
  std::string unit;
  while (meminfo >> key >> kib >> unit)
    if (key == "MemAvailable:")
      return kib * 1024;
  return kUnlimited;
}

} // namespace

std::uint64_t bytesToShow(const BmpLayout& layout, int components)
{
  const std::uint64_t pixels = std::uint64_t(layout.width) * std::uint64_t(layout.height);
  const std::uint64_t channels = layout.isRle() ? 4 : std::uint64_t(components);
  // 1000 by 1000 pixels with 3 components need 3,000,000 + 8,000,000 = 11,000,000 bytes.
  return pixels * channels + 2 * pixels * 4;
}

std::uint64_t memoryTheProcessCanGet()
{
  return std::min({addressSpaceHeadroom(), cgroupRoom(), systemAvailable()});
}

} // namespace orvex::bmp
