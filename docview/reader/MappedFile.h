#pragma once
// The start of a file mapped read-only, so that rows are converted straight from the page cache
// without first being copied out of it. Reading a page the file has lost since (it was cut short
// meanwhile) raises SIGBUS: read the bytes only inside catchingBusError().
#include "ReadOnlyFile.h"

#include <cstddef>
#include <cstdint>

namespace orvex::bmp {

class MappedFile {
public:
  // Maps the file's first `bytes` bytes; data() is null when the file is shorter or cannot be mapped.
  MappedFile(const ReadOnlyFile& file, std::uint64_t bytes);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const std::uint8_t* data() const { return m_data; }

private:
  const std::uint8_t* m_data = nullptr;
  std::size_t m_bytes = 0;
};

// Runs `work(context)`; false when a SIGBUS stopped it. `work` must own nothing that needs a
// destructor, since it is left by a jump.
bool catchingBusError(void (*work)(void*), void* context);

template <class Work>
bool catchingBusError(Work& work)
{
  return catchingBusError([](void* context) { (*static_cast<Work*>(context))(); }, &work);
}

} // namespace orvex::bmp
