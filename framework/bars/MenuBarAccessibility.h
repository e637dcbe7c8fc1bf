#pragma once
// What screen readers are told of the menu bar pane: a menu bar whose children are menu items
// named after the titles (without mnemonic marks), each with its popup as its child and with
// press and show-menu actions. Qt's own toolbar and button descriptions would say "tool bar" and
// "button".
namespace fw {

// Registers the descriptions with Qt's accessibility; once per process.
void InstallMenuBarAccessibility();

} // namespace fw
