#pragma once
// The file a document was opened from, kept open for the document's life, so that what is read
// later (the picture, a copy for Save As) is the file that was opened, even after its name has
// been renamed, deleted or given to another file.
#include <QString>

#include <ctime>
#include <sys/types.h>

namespace fw {

class OpenedFile {
public:
  // Opens path for reading without ever waiting (a FIFO or a device is refused, not read); it
  // stays open only when it is a regular file.
  explicit OpenedFile(const QString& path);
  ~OpenedFile();
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;

  bool IsOpen() const { return m_fd >= 0; }
  // The errno of a failed open; 0 when it opened, or when what it found is no regular file.
  int Error() const { return m_error; }
  int Descriptor() const { return m_fd; }
  const QString& Path() const { return m_path; }
  // Whether its size or modification time differ from when it was opened: it was written to
  // in place since.
  bool ChangedSinceOpened() const;
  // Whether path names this very file now.
  bool IsAt(const QString& path) const;

private:
  QString m_path;
  int m_fd = -1;
  int m_error = 0;
  dev_t m_device = 0;
  ino_t m_inode = 0;
  off_t m_size = 0;
  timespec m_modified{};
};

} // namespace fw
