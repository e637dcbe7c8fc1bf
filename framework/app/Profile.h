#pragma once
// The application's per-user profile: QSettings under the registry key (organisation) and the
// application's title. A profile that cannot be read is set aside beside the new one, never lost.
#include <QSettings>
#include <QString>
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

  QSettings& Settings() { return *m_settings; }
  QString FileName() const { return m_settings->fileName(); }
  // Where an unreadable profile found at start was moved to; empty when it was fine.
  QString SetAsidePath() const { return m_setAside; }

private:
  std::unique_ptr<QSettings> Open() const;
  static QString Key(const QString& section, const QString& entry);
  bool Flush();

  QString m_registryKey;
  QString m_appName;
  std::unique_ptr<QSettings> m_settings;
  QString m_setAside;
};

} // namespace fw
