#pragma once
// The items the user deleted from a menu resource's popups in customize mode. They are saved in
// the profile per menu resource and left out each time the frame builds that menu; a saved
// entry that does not read as a command is skipped. Reset gives the menu its resource's items.
#include <QList>

class QAction;
class QMenu;

namespace fw {

// Leaves the deleted items out of popups (built from menu resource menuId, submenus included)
// and marks the popups as that menu's.
void ApplyMenuItemEdits(unsigned menuId, const QList<QMenu*>& popups);
// The menu resource item's popup was built from, or 0.
unsigned MenuResourceOf(const QAction* item);
// Deletes the command item from its menu, now and whenever the menu is built again.
void DeleteMenuItem(QAction* item);
void ResetMenuItems(unsigned menuId);
// Every menu resource's items as the resource has them, but those of except.
void ResetAllMenuItems(const QList<unsigned>& except);

} // namespace fw
