#pragma once
// The program's resources as the framework reads them: plain tables, looked up by number.
// The application installs one ResourceSet at start; the framework never knows its contents.
#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <span>

namespace fw {

struct StringResource {
  std::uint16_t id;
  const char* text; // UTF-8
};

// One line of a menu: its depth gives the nesting (0 for the bar's entries), so a menu reads as
// an indented outline.
struct MenuItemResource {
  enum Kind { Popup, Item, Separator };
  int depth;
  Kind kind;
  std::uint16_t id; // 0 for popups and separators
  const char* text; // "&Open...\tCtrl+O": mnemonic after '&', key name after the tab
  bool grayed = false;
};

struct MenuResource {
  std::uint16_t id;
  std::span<const MenuItemResource> items;
};

struct AcceleratorResource {
  const char* key; // the key's name as QKeySequence reads it, e.g. "Ctrl+C", "Shift+Del"
  std::uint16_t command;
};

struct AcceleratorTableResource {
  std::uint16_t id;
  std::span<const AcceleratorResource> entries;
};

struct ToolbarResource {
  std::uint16_t id;
  int buttonWidth;
  int buttonHeight;
  std::span<const std::uint16_t> commands; // 0 marks a separator
  const char* bitmap;                      // image strip, one image a button, in order
  const char* bitmap2x = nullptr;          // the same strip drawn at twice the size, or null
};

struct IconResource {
  std::uint16_t id;
  std::span<const char* const> images; // files of the icon group, one size each
};

// A dialog template: positions and sizes in dialog units of the template's font.
struct DialogControlResource {
  enum Kind { Icon, Text, DefaultButton, Button };
  Kind kind;
  int id;             // -1 for controls nobody addresses
  const char* text;   // the label; for an icon, unused
  std::uint16_t icon; // the icon group an icon control shows
  int x, y, cx, cy;
  unsigned style;
};

struct DialogResource {
  std::uint16_t id;
  const char* caption;
  unsigned style;
  int x, y, cx, cy;
  const char* fontName;
  int pointSize;
  int weight;
  bool italic;
  int charset;
  std::span<const DialogControlResource> controls;
};

struct VersionResource {
  const char* fileVersion;
  const char* productVersion;
};

struct ResourceSet {
  std::span<const StringResource> strings;
  std::span<const MenuResource> menus;
  std::span<const AcceleratorTableResource> accelerators;
  std::span<const ToolbarResource> toolbars;
  std::span<const IconResource> icons;
  std::span<const DialogResource> dialogs;
  VersionResource version;
};

// Installs the program's resources; the set must outlive every lookup.
void InstallResources(const ResourceSet* resources);
const ResourceSet& Resources();

std::optional<QString> LoadResourceString(unsigned id);
// The string of id, or an empty string when there is none.
QString LoadStringOrEmpty(unsigned id);
const MenuResource* FindMenu(unsigned id);
const AcceleratorTableResource* FindAccelerators(unsigned id);
const ToolbarResource* FindToolbar(unsigned id);
const IconResource* FindIcon(unsigned id);
const DialogResource* FindDialog(unsigned id);

// A command's prompt string split at its first line break: the status-bar prompt and the tooltip.
struct CommandPrompt {
  QString prompt;
  QString tooltip;
};
CommandPrompt LoadCommandPrompt(unsigned id);

// A multi-field string (such as a document string) split at its line breaks.
QStringList SplitFields(const QString& text);

} // namespace fw
