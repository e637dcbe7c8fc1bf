/*
 * Keeps the accelerator tables in memory and in the user's profile. Loaded() fills a table on
 * first use, from the resource and then from a saved customization, and the lookups and edits all
 * go through it. An edit changes the table in memory, then Save() writes the whole table and emits
 * TableChanged, so listeners find the new keys already in place.
 */
#include "framework/menus/KeyboardManager.h"

#include "framework/core/Resources.h"
#include "framework/profile/Profile.h"
#include "framework/profile/ProfileOwner.h"

#include <QStringList>
#include <algorithm>
#include <optional>

namespace fw {
namespace {

const QString kSection = QStringLiteral("Keyboard");

// Table 128 is saved as "Table128" in the Keyboard section, under the settings key
// "Keyboard/Table128".
QString entryName(unsigned tableId)
{
  return QStringLiteral("Table%1").arg(tableId);
}

// "57634 Ctrl+C": the command's number, a space, the key in portable text.
QString encode(const KeyBinding& binding)
{
  // Portable text does not depend on the user's language, so the entry still reads after that
  // changes. The key is put in last, so a "%" in it is not taken for a placeholder.
  return QStringLiteral("%1 %2").arg(binding.command).arg(binding.key.toString(QKeySequence::PortableText));
}

std::optional<KeyBinding> decode(const QString& text)
{
  bool ok = false;
  const unsigned command = text.section(QLatin1Char(' '), 0, 0).toUInt(&ok);
  // Takes everything after the first space, so a key text with spaces stays whole: "Ctrl+K,
  // Ctrl+C" arrives as two combinations and is refused below.
  const QString keyText = text.section(QLatin1Char(' '), 1);
  const QKeySequence key(keyText, QKeySequence::PortableText);
  // The count is tested before key[0] is read. Command 0 is refused because it means "no command"
  // in CommandOfKey, and numbers must fit 16 bits, so "65536 Ctrl+C" does not read.
  if (!ok || command == 0 || command > 0xFFFF || key.count() != 1 || key[0] == Qt::Key_unknown)
    return std::nullopt;
  return KeyBinding{key, command};
}

// Removes the bindings that match; how many went.
template <typename Pred>
int removeBindings(QList<KeyBinding>& table, Pred matches)
{
  const auto first = std::remove_if(table.begin(), table.end(), matches);
  // Counted before the erase, which invalidates first.
  const int removed = int(std::distance(first, table.end()));
  table.erase(first, table.end());
  return removed;
}

} // namespace

QList<KeyBinding> ResourceKeyBindings(unsigned tableId)
{
  QList<KeyBinding> bindings;
  if (const AcceleratorTableResource* table = FindAccelerators(tableId))
    for (const AcceleratorResource& entry : table->entries)
      bindings.append({QKeySequence(QString::fromLatin1(entry.key), QKeySequence::PortableText), entry.command});
  return bindings;
}

KeyboardManager::KeyboardManager(ProfileOwner& profiles) : m_profiles(profiles) {}

Profile* KeyboardManager::CurrentProfile() const
{
  return m_profiles.GetProfile();
}

QKeySequence KeyboardManager::SingleKey(const QKeySequence& key)
{
  // "Ctrl+K, Ctrl+C" becomes Ctrl+K; an empty sequence has no key[0] to read and stays empty.
  return key.isEmpty() ? QKeySequence() : QKeySequence(key[0]);
}

const QList<KeyBinding>& KeyboardManager::Table(unsigned tableId)
{
  return Loaded(tableId);
}

QList<KeyBinding>& KeyboardManager::Loaded(unsigned tableId)
{
  // A table in memory wins over the profile, so the saved value is read just once per table.
  if (auto it = m_tables.find(tableId); it != m_tables.end())
    return *it;
  QList<KeyBinding> table = ResourceKeyBindings(tableId);
  Profile* profile = CurrentProfile();
  const QVariant saved =
    profile ? profile->Settings().value(kSection + QLatin1Char('/') + entryName(tableId)) : QVariant();
  // An empty string is a table the user emptied; anything else that yields no readable entry is
  // damaged as a whole, and the resource stands.
  if (saved.userType() == QMetaType::QString && saved.toString().isEmpty()) {
    table.clear();
  } else if (saved.isValid()) {
    QList<KeyBinding> read;
    // Entries that do not decode and exact repeats are dropped one by one; the rest keep their
    // saved order.
    for (const QString& entry : saved.toStringList())
      if (const std::optional<KeyBinding> binding = decode(entry); binding && !read.contains(*binding))
        read.append(*binding);
    if (!read.isEmpty())
      table = read;
  }
  return *m_tables.insert(tableId, table);
}

QList<QKeySequence> KeyboardManager::KeysOf(unsigned tableId, unsigned command)
{
  QList<QKeySequence> keys;
  for (const KeyBinding& binding : Loaded(tableId))
    if (binding.command == command)
      keys.append(binding.key);
  return keys;
}

unsigned KeyboardManager::CommandOfKey(unsigned tableId, const QKeySequence& key)
{
  const QKeySequence single = SingleKey(key);
  // The first match in table order wins.
  for (const KeyBinding& binding : Loaded(tableId))
    if (binding.key == single)
      return binding.command;
  return 0;
}

unsigned KeyboardManager::AssignKey(unsigned tableId, unsigned command, const QKeySequence& key)
{
  const QKeySequence single = SingleKey(key);
  if (single.isEmpty() || command == 0)
    return 0;
  const unsigned previous = CommandOfKey(tableId, single);
  // The command already has the key: nothing is saved or signalled, and 0 tells the caller that no
  // other command lost it.
  if (previous == command)
    return 0;
  QList<KeyBinding>& table = Loaded(tableId);
  // If Ctrl+C belongs to 57634 and goes to 40001, the old binding is removed, the new one appended
  // and 57634 returned. Other keys of either command stay.
  removeBindings(table, [&](const KeyBinding& b) { return b.key == single; });
  table.append({single, command});
  Save(tableId);
  return previous;
}

bool KeyboardManager::RemoveKey(unsigned tableId, unsigned command, const QKeySequence& key)
{
  const QKeySequence single = SingleKey(key);
  // Key and command must both match, so a key that has since gone to another command is not taken
  // from it.
  if (removeBindings(Loaded(tableId), [&](const KeyBinding& b) { return b.key == single && b.command == command; }) ==
      0)
    return false;
  Save(tableId);
  return true;
}

void KeyboardManager::ResetAll(unsigned tableId)
{
  // Replaces the table without reading the saved one; removing the profile entry makes the
  // resource stand the next time too.
  m_tables.insert(tableId, ResourceKeyBindings(tableId));
  if (Profile* profile = CurrentProfile())
    profile->Remove(kSection, entryName(tableId));
  emit TableChanged(tableId);
}

void KeyboardManager::Save(unsigned tableId)
{
  if (Profile* profile = CurrentProfile()) {
    QStringList entries;
    // The callers have loaded and changed the table already, so this gives the edited one, not the
    // saved one again.
    for (const KeyBinding& binding : Loaded(tableId))
      entries.append(encode(binding));
    // An empty list would not read back; an empty string stands for "no keys at all".
    profile->Settings().setValue(kSection + QLatin1Char('/') + entryName(tableId),
                                 entries.isEmpty() ? QVariant(QString()) : QVariant(entries));
    profile->Settings().sync();
  }
  // Emitted without a profile too: the change then lasts only as long as this manager, but
  // listeners must still follow it.
  emit TableChanged(tableId);
}

} // namespace fw
