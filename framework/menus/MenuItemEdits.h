#pragma once
// The user's edits of a menu resource's popups in customize mode: items deleted, and commands
// added to the top-level popups. They are saved in the given profile owner's profile per menu
// resource and applied
// each time the frame builds that menu; a saved entry that does not read as one is skipped.
// Reset gives the menu its resource's items.
#include <QList>

class QAction;
class QMenu;
class QPoint;

namespace fw {

class ProfileOwner;

// Applies the saved edits to popups (the top-level popups built from menu resource menuId, with
// their submenus) and marks the popups as that menu's.
void ApplyMenuItemEdits(unsigned menuId, const QList<QMenu*>& popups, ProfileOwner& profiles);
// The menu resource item's popup, or popup itself, was built from, or 0.
unsigned MenuResourceOf(const QAction* item);
unsigned MenuResourceOf(const QMenu* popup);
// Which of its menu's top-level popups popup is, or -1 (a submenu, or not a menu's).
int TopLevelPopupIndex(const QMenu* popup);
// Deletes the command item from its menu, now and whenever the menu is built again.
void DeleteMenuItem(QAction* item, ProfileOwner& profiles);

// Where a command let go in a popup goes: next to one of the popup's command items, or at its
// end (anchor 0).
struct MenuItemPlace {
  unsigned anchor = 0;
  bool after = false;
};
// Where in popup a command let go at position (in popup's coordinates) goes, and the place of
// the mark that shows it (popup coordinates of its top edge).
MenuItemPlace MenuItemPlaceAt(const QMenu& popup, const QPoint& position, int* markY);
// Whether item is one the user added (AddMenuItem), not one of the resource's.
bool IsAddedMenuItem(const QAction* item);
// Adds an item of command to popup, a top-level popup of a menu, now and whenever the menu is
// built again.
void AddMenuItem(QMenu& popup, const MenuItemPlace& place, unsigned command, ProfileOwner& profiles);

void ResetMenuItems(unsigned menuId, ProfileOwner& profiles);
// Every menu resource's items as the resource has them, but those of except.
void ResetAllMenuItems(const QList<unsigned>& except, ProfileOwner& profiles);

} // namespace fw
