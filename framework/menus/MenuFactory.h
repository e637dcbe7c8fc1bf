#pragma once
// Builds Qt menus from menu resources, as personalized menus (PersonalizedMenu). Each item's
// action carries its command number; choosing it, and asking for its state before a menu
// opens, go to the CommandSink, which sends them along the command route.
#include "framework/core/CommandActions.h"
#include "framework/core/Resources.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <functional>

class QAction;
class QMenu;

namespace fw {

class CCmdUI;

class CommandSink {
public:
  virtual ~CommandSink() = default;
  virtual void OnMenuCommand(unsigned id) = 0;
  virtual void UpdateCommandUI(CCmdUI& ui) = 0;
  // Lets the sink replace placeholder items (recent files, window lists) before menu opens.
  virtual void PrepareMenu(QMenu* menu) = 0;
  // An item was highlighted (id 0 for popups), or the menu closed.
  virtual void OnMenuHighlight(unsigned id) = 0;
  virtual void OnMenuClosed() = 0;
};

// The bar's popups of menu resource, in order, parented to parent.
QList<QMenu*> BuildMenuPopups(const MenuResource& menu, CommandSink& sink, QWidget* parent);

// Gives every command item of menus (and their submenus) the keys keysOf names for its command.
void ShowMenuKeys(const QList<QMenu*>& menus, const std::function<QList<QKeySequence>(unsigned)>& keysOf);

// Asks the sink for the state of every command item of menu and applies it.
void UpdateMenuItems(QMenu* menu, CommandSink& sink);

} // namespace fw
