#pragma once
// The application's per-user profile: an INI file under the registry key (a folder) named after
// the application's title. A profile that cannot be used (unreadable, damaged, no regular file of
// the user's) is set aside beside the new one, never lost; where it cannot be moved, or its lock
// cannot be taken, the settings of the run stay in memory.
#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

namespace fw {

class Profile {
public:
  Profile(const QString& registryKey, const QString& appName);

  int GetInt(const QString& section, const QString& entry, int defaultValue) const;
  bool WriteInt(const QString& section, const QString& entry, int value);
  QString GetString(const QString& section, const QString& entry, const QString& defaultValue = {}) const;
  bool WriteString(const QString& section, const QString& entry, const QString& value);
  bool Remove(const QString& section, const QString& entry);
  // Writes values[i] under names[i] and removes the names past the values, reaching the disk once.
  bool WriteEntries(const QString& section, const QStringList& names, const QStringList& values);

  QSettings& Settings() { return *m_settings; }
  QString FileName() const { return m_path; }
  // Where an unusable profile found at start was moved to; empty when it was fine.
  QString SetAsidePath() const { return m_setAside; }
  // Why the settings of this run will not be saved, as a message for the user; empty when they are.
  QString NotSavedMessage() const { return m_notSaved; }

private:
  std::unique_ptr<QSettings> Open() const;
  QString FreeLock();
  void KeepInMemory(const QString& reason);
  static QString Key(const QString& section, const QString& entry);
  bool Flush();

  QString m_path;
  std::unique_ptr<QSettings> m_settings;
  QString m_setAside;
  QString m_notSaved;
};

} // namespace fw
