#pragma once
// The commands of the program's menus by category (the title of the menu they are in), as the
// customization dialog offers them.
#include <QList>
#include <QString>

namespace fw {

struct CatalogCommand {
  unsigned id;
  QString name; // the item's text without its mnemonic mark and key
};

struct CommandCategory {
  QString name;
  QList<CatalogCommand> commands;
};

// The categories in the order the menus give them, then "All Commands" sorted by name.
QList<CommandCategory> BuildCommandCatalog();

} // namespace fw
