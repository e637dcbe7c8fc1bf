#pragma once
// The user's font configuration, loaded before the first text is measured. Fontconfig's own
// start also parses every template of its configuration folder, enabled or not, to list their
// descriptions for configuration tools: a third of its start-up here, which no text of the
// program needs.

namespace fw {

// Makes the font configuration fontconfig would make, from the same files (FONTCONFIG_FILE and
// FONTCONFIG_PATH included) and with the same fonts, the current one. Where it cannot (a file
// that does not parse, no cache folder named, fonts that cannot be listed) it leaves nothing
// behind, and fontconfig's own start, with its fallbacks and warnings, runs when Qt first asks.
// Returns whether the configuration was made here.
bool LoadFontConfiguration();

} // namespace fw
