#include "framework/profile/Profile.h"

#include "framework/profile/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace fw {
namespace {

// A free name beside path: path.corrupt, then path.corrupt.1, .2 ...
QString setAsideName(const QString& path)
{
  QString candidate = path + QStringLiteral(".corrupt");
  for (int n = 1; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
    candidate = path + QStringLiteral(".corrupt.%1").arg(n);
  return candidate;
}

// Moves path to a free name beside it: the new name, or empty with *error set. A plain rename,
// since QFile's falls back to copying, and copying a FIFO blocks.
QString setAside(const QString& path, QString* error)
{
  const QString aside = setAsideName(path);
  if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0)
    return aside;
  *error = QString::fromLocal8Bit(std::strerror(errno));
  return {};
}

// A writer killed while it held the profile's lock leaves the lock file behind, perhaps still
// empty, and QSettings would then wait half a minute at every write. No live writer holds the lock
// longer than a moment, so a lock older than this is taken away.
constexpr int kAbandonedLockMs = 1000;

QString lockError(QLockFile::LockError error)
{
  switch (error) {
  case QLockFile::LockFailedError:
    return QStringLiteral("another program holds it");
  case QLockFile::PermissionError:
    return QStringLiteral("permission denied");
  default:
    return QStringLiteral("unknown error");
  }
}

// A settings object on a file that can never exist (its folder would be a device) keeps what is
// written in memory: every write fails at once, without touching the disk.
QString nowhere(const QString& path)
{
  return QStringLiteral("/dev/null") + path;
}

} // namespace

Profile::Profile(const QString& registryKey, const QString& appName)
  : m_path(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
             .filePath(registryKey + QLatin1Char('/') + appName + QStringLiteral(".conf")))
{
  const QString fault = ProfileFileFault(m_path);
  if (!fault.isEmpty()) {
    QString error;
    m_setAside = setAside(m_path, &error);
    if (m_setAside.isEmpty()) {
      KeepInMemory(QStringLiteral("the profile \"%1\" %2 and cannot be moved aside (%3)").arg(m_path, fault, error));
      return;
    }
  }
  const QString lockFault = FreeLock();
  if (!lockFault.isEmpty()) {
    KeepInMemory(lockFault);
    if (fault.isEmpty()) { // the profile reads well; only its writes would wait for the lock
      const QSettings saved(m_path, QSettings::IniFormat);
      for (const QString& key : saved.allKeys())
        m_settings->setValue(key, saved.value(key));
    }
    return;
  }
  m_settings = Open();
  if (!m_setAside.isEmpty())
    m_settings->clear(); // the rename may leave Qt's cached copy of the old content behind
}

std::unique_ptr<QSettings> Profile::Open() const
{
  return std::make_unique<QSettings>(m_path, QSettings::IniFormat);
}

// Qt's writes wait for the lock without end, so the lock must be free at start: a lock left by a
// killed writer is taken away, anything else than a lock file at its place is set aside, and a lock
// that still cannot be taken is reported.
QString Profile::FreeLock()
{
  const QString path = m_path + QStringLiteral(".lock");
  struct stat entry {};
  if (::lstat(QFile::encodeName(path).constData(), &entry) != 0)
    return {}; // no lock, so nobody holds it
  if (!S_ISREG(entry.st_mode)) {
    QString error;
    if (setAside(path, &error).isEmpty())
      return QStringLiteral("the profile's lock \"%1\" is not a regular file and cannot be moved aside (%2)")
        .arg(path, error);
    return {};
  }
  QLockFile lock(path);
  lock.setStaleLockTime(kAbandonedLockMs);
  if (!lock.tryLock(2 * kAbandonedLockMs))
    return QStringLiteral("the profile's lock \"%1\" cannot be taken (%2)").arg(path, lockError(lock.error()));
  lock.unlock();
  return {};
}

void Profile::KeepInMemory(const QString& reason)
{
  m_notSaved = QStringLiteral("Settings will not be saved: %1.").arg(reason);
  m_settings = std::make_unique<QSettings>(nowhere(m_path), QSettings::IniFormat);
  m_settings->clear(); // what an earlier profile of this process on the same file kept there
}

QString Profile::Key(const QString& section, const QString& entry)
{
  return section.isEmpty() ? entry : section + QLatin1Char('/') + entry;
}

int Profile::GetInt(const QString& section, const QString& entry, int defaultValue) const
{
  bool ok = false;
  const int value = m_settings->value(Key(section, entry)).toInt(&ok);
  return ok ? value : defaultValue;
}

bool Profile::WriteInt(const QString& section, const QString& entry, int value)
{
  m_settings->setValue(Key(section, entry), value);
  return Flush();
}

QString Profile::GetString(const QString& section, const QString& entry, const QString& defaultValue) const
{
  const QVariant v = m_settings->value(Key(section, entry));
  return v.isValid() ? v.toString() : defaultValue;
}

bool Profile::WriteString(const QString& section, const QString& entry, const QString& value)
{
  m_settings->setValue(Key(section, entry), value);
  return Flush();
}

bool Profile::Remove(const QString& section, const QString& entry)
{
  m_settings->remove(Key(section, entry));
  return Flush();
}

bool Profile::WriteEntries(const QString& section, const QStringList& names, const QStringList& values)
{
  for (int i = 0; i < names.size(); ++i) {
    if (i < values.size())
      m_settings->setValue(Key(section, names[i]), values[i]);
    else
      m_settings->remove(Key(section, names[i]));
  }
  return Flush();
}

bool Profile::Flush()
{
  if (!m_notSaved.isEmpty())
    return false;
  // Every write reaches the disk at once (atomically), so a killed process loses nothing.
  m_settings->sync();
  if (m_settings->status() == QSettings::NoError)
    return true;
  // A QSettings reports its first error for as long as it lives, though later writes may go
  // through (a disk that was full has room again). A new one on the same file writes what is
  // still to be written and tells how that went.
  const std::unique_ptr<QSettings> fresh = Open();
  fresh->sync();
  return fresh->status() == QSettings::NoError;
}

} // namespace fw
