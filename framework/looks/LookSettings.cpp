/*
 * Keeps two look settings in file-local variables, starting at Blue and false, so a getter returns
 * whatever its setter last accepted.
 */
#include "framework/looks/LookSettings.h"

namespace fw {
namespace {

Office2007ColourStyle g_office2007Style = Office2007ColourStyle::Blue;
bool g_windowsThreeDTabs = false;

} // namespace

bool SetOffice2007Style(int style, const QString& resourcePath)
{
  // The count is one past the last style, so 3 passes and 4 is refused.
  if (style < 0 || style >= kOffice2007ColourStyles || !resourcePath.isEmpty())
    return false;
  g_office2007Style = Office2007ColourStyle(style);
  return true;
}

Office2007ColourStyle GetOffice2007Style()
{
  return g_office2007Style;
}

void SetWindowsThreeDTabs(bool on)
{
  g_windowsThreeDTabs = on;
}

bool GetWindowsThreeDTabs()
{
  return g_windowsThreeDTabs;
}

} // namespace fw
