#pragma once
// The command number a Qt action carries, for menus and toolbars alike: choosing the action sends
// that command, and its state follows the command's.
class QAction;

namespace fw {

// The command number an action carries (0 for popups and separators).
unsigned CommandOf(const QAction* action);
void SetCommandOf(QAction* action, unsigned id);
// Whether the item's command can be chosen. Qt disables every hidden action, so a hidden item
// keeps its command's state apart, for those who read the menu (screen readers).
void SetCommandEnabled(QAction* action, bool enabled);
bool IsCommandEnabled(const QAction* action);

} // namespace fw
