/*
 * Holds one read-only descriptor with the identity, size and time fstat gave for it, and compares
 * later states with that record.
 */
#include "framework/core/OpenedFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

OpenedFile::OpenedFile(const QString& path) : m_path(path)
{
  // O_NONBLOCK keeps the open from waiting for a FIFO's writer.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    // Saved before close, which may overwrite errno.
    m_error = errno;
    if (fd >= 0)
      ::close(fd);
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return;
  }
  m_fd = fd;
  m_device = st.st_dev;
  m_inode = st.st_ino;
  m_size = st.st_size;
  m_modified = st.st_mtim;
}

OpenedFile::~OpenedFile()
{
  if (m_fd >= 0)
    ::close(m_fd);
}

bool OpenedFile::ChangedSinceOpened() const
{
  struct stat st {};
  if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
    return true;
  // Nanoseconds reveal a same-size rewrite within one second, as far as the file system records
  // them.
  return st.st_size != m_size || st.st_mtim.tv_sec != m_modified.tv_sec || st.st_mtim.tv_nsec != m_modified.tv_nsec;
}

bool OpenedFile::IsAt(const QString& path) const
{
  struct stat st {};
  // The open descriptor keeps the inode from being reused, so equal numbers mean the same file.
  return m_fd >= 0 && ::stat(QFile::encodeName(path).constData(), &st) == 0 && st.st_dev == m_device &&
         st.st_ino == m_inode;
}

} // namespace fw
