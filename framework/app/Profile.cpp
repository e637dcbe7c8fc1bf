#include "framework/app/Profile.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace fw {
namespace {

// A free name beside path: path.corrupt, then path.corrupt.1, .2 ...
QString setAsideName(const QString& path)
{
  QString candidate = path + QStringLiteral(".corrupt");
  for (int n = 1; QFileInfo::exists(candidate); ++n)
    candidate = path + QStringLiteral(".corrupt.%1").arg(n);
  return candidate;
}

// A writer killed while it held the profile's lock leaves the lock file behind, perhaps still
// empty, and QSettings would then wait half a minute at every write. No live writer holds the lock
// longer than a moment, so a lock older than this is taken away.
constexpr int kAbandonedLockMs = 1000;

void removeAbandonedLock(const QString& path)
{
  QLockFile lock(path + QStringLiteral(".lock"));
  lock.setStaleLockTime(kAbandonedLockMs);
  if (lock.tryLock(2 * kAbandonedLockMs))
    lock.unlock();
}

} // namespace

Profile::Profile(const QString& registryKey, const QString& appName)
    : m_registryKey(registryKey), m_appName(appName), m_settings(Open())
{
  removeAbandonedLock(m_settings->fileName());
  if (m_settings->status() == QSettings::NoError)
    return;
  // Unparsable or unreadable: move it aside and start from the defaults.
  const QString path = m_settings->fileName();
  m_settings.reset();
  const QString aside = setAsideName(path);
  if (QFile::rename(path, aside))
    m_setAside = aside;
  m_settings = Open();
  if (!m_setAside.isEmpty())
    m_settings->clear(); // the rename may leave Qt's cached copy of the old content behind
}

std::unique_ptr<QSettings> Profile::Open() const
{
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, m_registryKey, m_appName);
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

bool Profile::Flush()
{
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
