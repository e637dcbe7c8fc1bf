#pragma once
// Named popup menus registered by the application, for the framework's menu editing to offer.
#include <QMap>
#include <QString>
#include <QStringList>

namespace fw {

class ContextMenuManager {
public:
  // Registers menu resource menuId under name; false when the resource does not exist.
  bool AddMenu(const QString& name, unsigned menuId);
  // The menu registered under name, or 0.
  unsigned GetMenuByName(const QString& name) const { return m_menus.value(name, 0); }
  QStringList MenuNames() const { return m_menus.keys(); }
  QList<unsigned> MenuIds() const { return m_menus.values(); }

private:
  QMap<QString, unsigned> m_menus;
};

} // namespace fw
