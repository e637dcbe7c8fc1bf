/*
 * Decides which commands a shortened menu shows, from a set of basic commands and a count of uses
 * per command. SetBasicCommands comes first: it names the profile owner and loads the counts and
 * options, replacing those in memory. From then on RecordUse and the option setters change memory
 * and write the profile at once, while ShowsInShortMenu answers from memory alone. Without a
 * profile the same calls work, but nothing outlasts the process.
 */
#include "framework/menus/MenuPersonalization.h"

#include "framework/core/StandardIds.h"
#include "framework/profile/Profile.h"
#include "framework/profile/ProfileOwner.h"

#include <QStringList>

namespace fw {
namespace {

const QString kSection = QStringLiteral("Personalization");
const QString kUsage = QStringLiteral("CommandUsage");
const QString kRecentlyUsed = QStringLiteral("RecentlyUsedMenus");
const QString kShowAllAfterDelay = QStringLiteral("ShowAllMenusAfterDelay");

// "id=count id=count ..."; an entry that does not read as two positive numbers is skipped.
QHash<unsigned, int> parseUsage(const QString& text)
{
  QHash<unsigned, int> usage;
  // "300=4 abc=2 301=0 302=1=1" yields just 300 with count 4. The last entry would pass as 302=1,
  // because section() ignores the rest, so the equal signs are counted too. If an id occurs twice,
  // the later count replaces the earlier.
  for (const QString& entry : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    bool idOk = false;
    bool countOk = false;
    const unsigned id = entry.section(QLatin1Char('='), 0, 0).toUInt(&idOk);
    const int count = entry.section(QLatin1Char('='), 1, 1).toInt(&countOk);
    if (idOk && countOk && id > 0 && id <= 0xFFFF && count > 0 && entry.count(QLatin1Char('=')) == 1)
      usage.insert(id, count);
  }
  return usage;
}

} // namespace

MenuPersonalization& MenuPersonalization::Instance()
{
  static MenuPersonalization instance;
  return instance;
}

void MenuPersonalization::SetBasicCommands(std::span<const std::uint16_t> ids, ProfileOwner* profiles)
{
  m_pProfiles = profiles;
  m_basic = QSet<unsigned>(ids.begin(), ids.end());
  // Reads through m_pProfiles, so the owner has to be set before this.
  ReadSaved();
}

bool MenuPersonalization::IsStandardCommand(unsigned id)
{
  // The child window range has no upper end: each id from FirstMdiChild on counts as standard.
  return (id >= cmd::FileMruFirst && id <= cmd::FileMruLast) || id >= cmd::FirstMdiChild;
}

void MenuPersonalization::RecordUse(unsigned id)
{
  // Basic commands show whatever their use, so counting them would only write the profile.
  if (m_bCustomizeMode || id == 0 || IsStandardCommand(id) || IsBasic(id))
    return;
  ++m_usage[id];
  SaveUsage();
}

void MenuPersonalization::ResetUsageData()
{
  m_usage.clear();
  if (Profile* profile = CurrentProfile())
    profile->Remove(kSection, kUsage);
}

bool MenuPersonalization::ShowsInShortMenu(unsigned id) const
{
  return !MenusArePersonalized() || IsStandardCommand(id) || IsBasic(id) || UseCount(id) > 0;
}

void MenuPersonalization::SetRecentlyUsedMenus(bool on)
{
  m_bRecentlyUsedFirst = on;
  if (Profile* profile = CurrentProfile())
    profile->WriteInt(kSection, kRecentlyUsed, on ? 1 : 0);
}

void MenuPersonalization::SetShowAllMenusAfterDelay(bool on)
{
  m_bShowAllAfterDelay = on;
  if (Profile* profile = CurrentProfile())
    profile->WriteInt(kSection, kShowAllAfterDelay, on ? 1 : 0);
}

Profile* MenuPersonalization::CurrentProfile() const
{
  // Asked anew at each use instead of being kept, so a change of the owner's profile is followed.
  return m_pProfiles ? m_pProfiles->GetProfile() : nullptr;
}

void MenuPersonalization::ReadSaved()
{
  Profile* profile = CurrentProfile();
  m_usage = profile ? parseUsage(profile->GetString(kSection, kUsage)) : QHash<unsigned, int>();
  m_bRecentlyUsedFirst = !profile || profile->GetInt(kSection, kRecentlyUsed, 1) != 0;
  m_bShowAllAfterDelay = !profile || profile->GetInt(kSection, kShowAllAfterDelay, 1) != 0;
}

void MenuPersonalization::SaveUsage() const
{
  Profile* profile = CurrentProfile();
  if (!profile)
    return;
  QStringList entries;
  for (auto it = m_usage.begin(); it != m_usage.end(); ++it)
    entries << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
  // QHash has no fixed order; sorting makes equal counts give equal text. The order is that of
  // strings, with "10=1" before "9=1".
  entries.sort();
  profile->WriteString(kSection, kUsage, entries.join(QLatin1Char(' ')));
}

} // namespace fw
