#pragma once
// Orvex's resource tables, gathered into the set that the framework reads by number.
#include "framework/core/Resources.h"

namespace res {

extern const std::span<const fw::StringResource> strings;
extern const std::span<const fw::MenuResource> menus;
extern const std::span<const fw::AcceleratorTableResource> accelerators;
extern const std::span<const fw::ToolbarResource> toolbars;
extern const std::span<const fw::IconResource> icons;
extern const std::span<const fw::DialogResource> dialogs;
// The commands that menus always show, whatever the user's own use of them.
extern const std::span<const std::uint16_t> basicCommands;

// Every table above, plus the version block.
const fw::ResourceSet& OrvexResources();

} // namespace res
