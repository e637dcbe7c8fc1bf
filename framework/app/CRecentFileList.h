#pragma once
// The recent-file list: at most a fixed number of paths, newest first, kept in the profile under
// "Recent File List" as File1, File2 ...
#include <QString>
#include <QStringList>

#include <memory>

namespace fw {

class Profile;

class CRecentFileList {
public:
  CRecentFileList(Profile& profile, int maxEntries);

  void ReadList();
  // Puts path at the top (moving it there if it was listed) and drops what falls off the end.
  void Add(const QString& path);
  void Remove(int index);

  int GetSize() const { return m_nSize; }
  int Count() const { return int(m_files.size()); }
  QString operator[](int index) const { return m_files.value(index); }
  const QStringList& Files() const { return m_files; }

  // The menu text of entry index: its number as mnemonic, then the path shortened for a menu.
  QString GetDisplayName(int index, const QString& currentDir) const;

private:
  void WriteAfterWaits();
  void WriteList();

  Profile& m_profile;
  int m_nSize;
  QStringList m_files;
  bool m_bWritePending = false;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true); // for a write that outlives the list
};

// path as a menu shows it: without folder when it lies in currentDir, else with the middle
// folders replaced by "..." until it fits maxLength characters, at worst the file name alone.
QString AbbreviatePath(const QString& path, const QString& currentDir, int maxLength);

} // namespace fw
