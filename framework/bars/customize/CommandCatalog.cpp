/*
 * Walks each menu resource's flat item list once. A top-level popup sets the current category, and
 * the items after it, at whatever depth, are filed there and in the overall list unless their id
 * is already present. Menus whose popups share a title add to the same category.
 */
#include "framework/bars/customize/CommandCatalog.h"

#include "framework/core/Resources.h"

#include <algorithm>

namespace fw {
namespace {

QString plainText(const char* text)
{
  // "&Open...\tCtrl+O" becomes "Open...".
  QString plain = QString::fromUtf8(text ? text : "").section(QLatin1Char('\t'), 0, 0);
  return plain.remove(QLatin1Char('&'));
}

bool holds(const QList<CatalogCommand>& commands, unsigned id)
{
  return std::any_of(commands.begin(), commands.end(), [id](const CatalogCommand& c) { return c.id == id; });
}

} // namespace

QList<CommandCategory> BuildCommandCatalog()
{
  QList<CommandCategory> categories;
  CommandCategory all{QStringLiteral("All Commands"), {}};
  for (const MenuResource& menu : Resources().menus) {
    // Starts afresh for each menu, so items before its first top-level popup are skipped, not
    // filed under the previous menu's last category.
    int category = -1;
    for (const MenuItemResource& item : menu.items) {
      if (item.depth == 0 && item.kind == MenuItemResource::Popup) {
        const QString name = plainText(item.text);
        const auto found = std::find_if(categories.begin(), categories.end(), [&](const CommandCategory& c) { return c.name == name; });
        // An index survives the list growing, unlike a pointer. If nothing is found it equals the
        // old size, which is where the new category is appended.
        category = int(found - categories.begin());
        if (found == categories.end())
          categories.append(CommandCategory{name, {}});
        continue;
      }
      // Placeholders (recent files) stand for commands the framework makes; they are not offered.
      if (item.kind != MenuItemResource::Item || category < 0 || item.grayed || holds(categories[category].commands, item.id))
        continue;
      const CatalogCommand command{item.id, plainText(item.text)};
      categories[category].commands.append(command);
      // The first text met for an id is the one listed here.
      if (!holds(all.commands, item.id))
        all.commands.append(command);
    }
  }
  // Compares by character code, so "Zoom" comes before "about".
  std::sort(all.commands.begin(), all.commands.end(),
            [](const CatalogCommand& a, const CatalogCommand& b) { return a.name < b.name; });
  categories.append(all);
  return categories;
}

} // namespace fw
