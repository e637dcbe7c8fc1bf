#pragma once
// The fuzz input in an in-memory file that the reader opens by path like any other.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

struct FuzzInputFile {
  int fd = memfd_create("fuzz-input.bmp", 0);
  std::string path = "/proc/self/fd/" + std::to_string(fd);

  void replace(const std::uint8_t* data, std::size_t size) const
  {
    if (ftruncate(fd, 0) != 0 || (size > 0 && pwrite(fd, data, size, 0) != ssize_t(size)))
      std::abort();
  }
};
