/*
 * Flattens menu resources into named categories of commands. The constructor does the work: a
 * top-level entry finds or opens a category, the commands below it, at whatever depth, are merged
 * in by id, and a last category collects them all by name. Contains and NameOf search that last
 * category, so it must stay at the end of m_categories.
 */
#include "framework/menus/MenuCommandCatalog.h"

#include "framework/core/Resources.h"
#include "framework/menus/MenuPersonalization.h"

namespace fw {
namespace {

QString plainName(const char* text)
{
  // What follows a tab is cut off, and null text gives an empty name. A doubled mark is parked as
  // a control character while single ones are removed, so "Save && E&xit..." ends as "Save &
  // Exit".
  QString name = QString::fromUtf8(text ? text : "").section(QLatin1Char('\t'), 0, 0);
  name.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
    .remove(QLatin1Char('&'))
    .replace(QLatin1Char('\x01'), QLatin1Char('&'));
  while (name.endsWith(QLatin1Char('.')))
    name.chop(1);
  return name.trimmed();
}

// Items that stand for entries the framework makes at run time ("Recent File", "<placeholder>").
bool isRunTimeSlot(const MenuItemResource& item)
{
  const QString text = QString::fromUtf8(item.text ? item.text : "");
  return MenuPersonalization::IsStandardCommand(item.id) || text.startsWith(QLatin1Char('<'));
}

// Where entry is in list, adding it right after the entry at previous when it is not there yet:
// merging several menus this way keeps the order each of them shows.
template <typename Entry, typename Same>
int mergeAfter(QList<Entry>& list, int previous, const Entry& entry, Same same)
{
  // With New, Open, Save in the list, merging New, Print, Save finds New at 0, inserts Print at 1
  // and finds Save at 3: New, Print, Open, Save. An entry already there is kept, so the first
  // menu's name for a command wins. A previous of -1 inserts at the front.
  const auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return same(e, entry); });
  if (it != list.end())
    return int(std::distance(list.begin(), it));
  list.insert(previous + 1, entry);
  return previous + 1;
}

bool sameCommand(const MenuCommand& a, const MenuCommand& b)
{
  return a.id == b.id;
}

} // namespace

MenuCommandCatalog::MenuCommandCatalog(const QList<unsigned>& menuIds)
{
  QList<MenuCommand> all;
  for (unsigned menuId : menuIds) {
    const MenuResource* menu = FindMenu(menuId);
    if (!menu)
      continue;
    int category = -1;
    int previousCommand = -1;
    for (const MenuItemResource& item : menu->items) {
      if (item.depth == 0) {
        category = mergeAfter(m_categories, category, CommandCategory{plainName(item.text), {}},
                              [](const CommandCategory& a, const CommandCategory& b) { return a.name == b.name; });
        previousCommand = -1;
      }
      // A top-level entry that is itself a command also gets this far and lands in the category of
      // its own name.
      if (item.kind != MenuItemResource::Item || category < 0 || isRunTimeSlot(item))
        continue;
      const MenuCommand command{item.id, plainName(item.text)};
      previousCommand = mergeAfter(m_categories[category].commands, previousCommand, command, sameCommand);
      mergeAfter(all, int(all.size()) - 1, command, sameCommand); // sorted by name below
    }
  }
  std::stable_sort(all.begin(), all.end(), [](const MenuCommand& a, const MenuCommand& b) {
    return QString::localeAwareCompare(a.name, b.name) < 0;
  });
  m_categories.append({QStringLiteral("All Commands"), all});
}

bool MenuCommandCatalog::Contains(unsigned id) const
{
  const QList<MenuCommand>& all = m_categories.constLast().commands;
  return std::any_of(all.begin(), all.end(), [id](const MenuCommand& c) { return c.id == id; });
}

QString MenuCommandCatalog::NameOf(unsigned id) const
{
  for (const MenuCommand& command : m_categories.constLast().commands)
    if (command.id == id)
      return command.name;
  // An id that is not in the catalog reads as its number: 57 gives "57".
  return QString::number(id);
}

} // namespace fw
