#include "framework/core/SafeFileWriter.h"

#include "framework/core/OpenedFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {

constexpr size_t kChunk = 1 << 20;

bool fail(QString* error, const QString& why)
{
  if (error)
    *error = why;
  return false;
}

QString describeWriteError(int error)
{
  switch (error) {
  case ENOSPC:
  case EDQUOT:
  case EFBIG: // no room for a file this large there: for the user the same as a full disk
    return QStringLiteral("The disk is full.");
  default:
    return QString::fromLocal8Bit(std::strerror(error));
  }
}

// What stands at path now may be replaced only when it is a regular file (after its links):
// never a device, a FIFO or a folder.
bool replaceable(const QString& path, QString* error)
{
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
    return true;
  return fail(error, S_ISDIR(st.st_mode) ? QStringLiteral("It is a folder, not a file.")
                                         : QStringLiteral("It is not a regular file."));
}

// The bytes go straight to the temporary file's descriptor, so that a failure keeps its errno.
bool writeAll(QSaveFile& out, const char* data, size_t size, QString* error)
{
  while (size > 0) {
    const ssize_t written = ::write(out.handle(), data, size);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return fail(error, describeWriteError(written < 0 ? errno : ENOSPC));
    data += written;
    size -= size_t(written);
  }
  return true;
}

bool commit(QSaveFile& out, QString* error)
{
  if (::fsync(out.handle()) != 0)
    return fail(error, describeWriteError(errno)); // a full disk may show only here
  return out.commit() || fail(error, out.errorString());
}

QString changedMessage(const OpenedFile& source)
{
  return QStringLiteral("\"%1\" was changed since it was opened; open it again to save what it holds now.")
    .arg(QDir::toNativeSeparators(source.Path()));
}

} // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& content, QString* error)
{
  if (!replaceable(path, error))
    return false;
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly))
    return fail(error, out.errorString());
  // A failure drops the temporary file with out.
  return writeAll(out, content.constData(), size_t(content.size()), error) && commit(out, error);
}

bool CopyFileAtomically(const OpenedFile& source, const QString& path, QString* error)
{
  if (source.ChangedSinceOpened())
    return fail(error, changedMessage(source));
  if (!replaceable(path, error))
    return false;
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly))
    return fail(error, out.errorString());
  const auto chunk = std::make_unique_for_overwrite<char[]>(kChunk);
  for (off_t offset = 0;;) {
    const ssize_t got = ::pread(source.Descriptor(), chunk.get(), kChunk, offset);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return fail(
        error,
        QStringLiteral("The original file cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    if (got == 0)
      break;
    if (!writeAll(out, chunk.get(), size_t(got), error))
      return false;
    offset += got;
  }
  // Written to while it was copied: the copy may hold a mixture.
  if (source.ChangedSinceOpened())
    return fail(error, changedMessage(source));
  return commit(out, error);
}

} // namespace fw
