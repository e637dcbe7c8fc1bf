#pragma once
// The process-wide settings that some visual managers read. They stay as set for the rest of the
// run, whichever manager is selected afterwards.
#include <QString>

namespace fw {

// The Office 2007 manager's colour styles, in the framework's numbering.
enum class Office2007ColourStyle { Blue = 0, Black = 1, Aqua = 2, Silver = 3 };
inline constexpr int kOffice2007ColourStyles = 4;

// The style the Office 2007 manager draws in when it is next selected. The styles' resources
// are the framework's own, so resourcePath must be empty; false for anything else or for a
// style outside 0 to kOffice2007ColourStyles - 1, and the style is then left as it was.
bool SetOffice2007Style(int style, const QString& resourcePath = {});
Office2007ColourStyle GetOffice2007Style();

// Whether the Windows manager draws tabs raised in three dimensions.
void SetWindowsThreeDTabs(bool on);
bool GetWindowsThreeDTabs();

} // namespace fw
