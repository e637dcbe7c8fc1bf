#pragma once
// What screen readers are told of the menu bar pane: a menu bar whose children are menu items
// named after the titles (without mnemonic marks), each with its popup as its child and with
// press and show-menu actions. Qt's own toolbar and button descriptions would say "tool bar" and
// "button". A closed menu is brought up to date as a reader enters it, and the items of
// personalized menus read a hidden item as not showing (not as disabled) and the expand item by
// what it does.
namespace fw {

// Registers the descriptions with Qt's accessibility; once per process.
void InstallMenuBarAccessibility();

} // namespace fw
