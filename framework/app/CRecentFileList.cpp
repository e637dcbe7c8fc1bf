#include "framework/app/CRecentFileList.h"

#include "framework/profile/Profile.h"
#include "framework/window/CWaitCursor.h"

#include <QDir>
#include <QFileInfo>

namespace fw {
namespace {

const QString kSection = QStringLiteral("Recent File List");
constexpr int kMaxDisplayLength = 30;

QString entryName(int index)
{
  return QStringLiteral("File%1").arg(index + 1);
}

QString normalised(const QString& path)
{
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

CRecentFileList::CRecentFileList(Profile& profile, int maxEntries) : m_profile(profile), m_nSize(maxEntries) {}

void CRecentFileList::ReadList()
{
  m_files.clear();
  for (int i = 0; i < m_nSize; ++i) {
    const QString path = m_profile.GetString(kSection, entryName(i));
    if (!path.isEmpty() && !m_files.contains(path))
      m_files.append(path);
  }
}

void CRecentFileList::Add(const QString& path)
{
  const QString entry = normalised(path);
  m_files.removeAll(entry);
  m_files.prepend(entry);
  while (m_files.size() > m_nSize)
    m_files.removeLast();
  WriteAfterWaits();
}

void CRecentFileList::Remove(int index)
{
  if (index < 0 || index >= m_files.size())
    return;
  m_files.removeAt(index);
  WriteAfterWaits();
}

void CRecentFileList::WriteAfterWaits()
{
  // The write goes to the disk, which a busy machine may take tens of milliseconds over: a file
  // being opened is shown first, and its entry written once its picture is on the screen (or its
  // open has failed). The menus show the list as it is meanwhile.
  if (m_bWritePending)
    return;
  m_bWritePending = true;
  CWaitCursor::AfterWaits([this, alive = std::weak_ptr<bool>(m_alive)] {
    if (!alive.lock())
      return;
    m_bWritePending = false;
    WriteList();
  });
}

void CRecentFileList::WriteList()
{
  // One write of the file, not one an entry: each goes to the disk, and opening a document waits.
  QStringList names;
  for (int i = 0; i < m_nSize; ++i)
    names.append(entryName(i));
  m_profile.WriteEntries(kSection, names, m_files);
}

QString CRecentFileList::GetDisplayName(int index, const QString& currentDir) const
{
  QString name = AbbreviatePath(m_files.value(index), currentDir, kMaxDisplayLength);
  name.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return QStringLiteral("&%1 %2").arg(index + 1).arg(name);
}

QString AbbreviatePath(const QString& path, const QString& currentDir, int maxLength)
{
  const QFileInfo info(path);
  if (QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(currentDir))
    return info.fileName();
  if (path.size() <= maxLength)
    return path;
  const QString ellipsis = QStringLiteral("...");
  QStringList parts = path.split(QLatin1Char('/'));
  // Keep the root and the file name; drop folders from the middle until it fits.
  while (parts.size() > 2) {
    parts.removeAt(1);
    const QString shortened =
      parts.first() + QLatin1Char('/') + ellipsis + QLatin1Char('/') + parts.mid(1).join(QLatin1Char('/'));
    if (shortened.size() <= maxLength)
      return shortened;
  }
  return info.fileName();
}

} // namespace fw
