/*
 * Opens or duplicates a descriptor, lets take() accept it only if it is a regular file, and then
 * serves reads at explicit offsets. pread leaves the file position alone, which matters because a
 * duplicated descriptor shares it with the caller's. After a refusal m_fd stays -1 and
 * m_openProblem says why.
 */
#include "ReadOnlyFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex::bmp {

ReadOnlyFile::ReadOnlyFile(const char* path)
{
  // Non-blocking so that a FIFO given by mistake cannot stall the open.
  take(::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
}

ReadOnlyFile::ReadOnlyFile(int descriptor)
{
  take(::fcntl(descriptor, F_DUPFD_CLOEXEC, 0));
}

void ReadOnlyFile::take(int fd)
{
  if (fd < 0) {
    m_openProblem = std::strerror(errno);
    return;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    m_openProblem = "it is not a regular file";
    ::close(fd);
    return;
  }
  m_fd = fd;
  m_size = std::uint64_t(info.st_size);
}

ReadOnlyFile::~ReadOnlyFile()
{
  if (m_fd >= 0)
    ::close(m_fd);
}

bool ReadOnlyFile::readAt(std::uint64_t offset, std::uint8_t* destination, std::size_t count) const
{
  while (count > 0) {
    const ssize_t got = ::pread(m_fd, destination, count, off_t(offset));
    if (got < 0 && errno == EINTR)
      continue;
    // Zero means the file ended too early; the destination may then be partly filled.
    if (got <= 0)
      return false;
    destination += got;
    offset += std::uint64_t(got);
    count -= std::size_t(got);
  }
  return true;
}

} // namespace orvex::bmp
