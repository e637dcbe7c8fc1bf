#pragma once
// The commands that menus offer, by category: one category a top-level menu (menus of the same
// title merged, their titles and commands in the order the menus show them), then "All Commands"
// sorted by name. The names are the items' texts without mnemonics, keys or trailing dots.
// Customization pages list these.
#include <QList>
#include <QString>

namespace fw {

struct MenuCommand {
  unsigned id;
  QString name;
};

struct CommandCategory {
  QString name;
  QList<MenuCommand> commands;
};

class MenuCommandCatalog {
public:
  explicit MenuCommandCatalog(const QList<unsigned>& menuIds);

  const QList<CommandCategory>& Categories() const { return m_categories; }
  bool Contains(unsigned id) const;
  // The command's name, or its number when no menu holds it.
  QString NameOf(unsigned id) const;

private:
  QList<CommandCategory> m_categories;
};

} // namespace fw
