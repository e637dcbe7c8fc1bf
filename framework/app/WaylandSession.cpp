#include "framework/app/WaylandSession.h"

#include <QList>

namespace fw {

PlatformChoice ChoosePlatform(const QByteArray& sessionType, const QByteArray& waylandDisplay,
                              const QByteArray& requested)
{
  // A request may list fallbacks ("wayland;xcb") and carry options ("xcb:option"); its first name counts.
  const QByteArray firstName = requested.split(';').constFirst().split(':').constFirst().trimmed();
  PlatformChoice choice;
  choice.waylandSession = sessionType == "wayland" || !waylandDisplay.isEmpty() || firstName.startsWith("wayland");
  if (!choice.waylandSession || firstName == "xcb")
    return choice;
  choice.platform = "xcb";
  choice.overridden = requested;
  return choice;
}

} // namespace fw
