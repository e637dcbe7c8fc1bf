#pragma once
// The Commands tab: the program's commands by category, with the selected one's description. A
// command dragged from the list onto a toolbar becomes a button there.
#include "framework/menus/MenuCommandCatalog.h"

#include <QWidget>

class QLabel;
class QListWidget;

namespace fw {
class CMDIFrameWnd;
}

namespace fw {

class CommandsPage : public QWidget {
  Q_OBJECT
public:
  CommandsPage(const CMDIFrameWnd& frame, bool fillFromMenus, QWidget* parent);
  QListWidget* Categories() const { return m_pCategories; }
  QListWidget* Commands() const { return m_pCommands; }
  QLabel* Description() const { return m_pDescription; }

private:
  void ShowCategory(int index);

  QList<CommandCategory> m_catalog;
  QListWidget* m_pCategories;
  QListWidget* m_pCommands;
  QLabel* m_pDescription;
};

} // namespace fw
