#include "framework/docview/SafeFileWriter.h"

#include <QFile>
#include <QSaveFile>

namespace fw {
namespace {

constexpr qint64 kChunk = 1 << 20;
// Unbuffered: a buffered write that the disk takes only in part is lost without an error when
// the file closes, so that a short file would pass for a whole one.
constexpr QIODevice::OpenMode kWriteMode = QIODevice::WriteOnly | QIODevice::Unbuffered;

bool fail(QString* error, const QString& why)
{
  if (error)
    *error = why;
  return false;
}

} // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& content, QString* error)
{
  QSaveFile out(path);
  if (!out.open(kWriteMode))
    return fail(error, out.errorString());
  if (out.write(content) != content.size())
    return fail(error, out.errorString()); // QSaveFile drops its temporary file
  if (!out.commit())
    return fail(error, out.errorString());
  return true;
}

bool CopyFileAtomically(const QString& source, const QString& path, QString* error)
{
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly))
    return fail(error, QStringLiteral("The original file cannot be read: %1").arg(in.errorString()));
  QSaveFile out(path);
  if (!out.open(kWriteMode))
    return fail(error, out.errorString());
  QByteArray chunk;
  while (!(chunk = in.read(kChunk)).isEmpty())
    if (out.write(chunk) != chunk.size())
      return fail(error, out.errorString());
  if (in.error() != QFileDevice::NoError)
    return fail(error, QStringLiteral("The original file cannot be read: %1").arg(in.errorString()));
  if (!out.commit())
    return fail(error, out.errorString());
  return true;
}

} // namespace fw
