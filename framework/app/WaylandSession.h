#pragma once
// The render host draws through GLX into native X windows, which Qt's Wayland platform does not
// give: there every view would stay black, and printing, which renders off screen through X too,
// would fail. In a Wayland session the program therefore runs on the session's X server
// (XWayland), whatever platform the environment asked for.
#include <QByteArray>

namespace fw {

struct PlatformChoice {
  bool waylandSession = false;
  // The platform Qt is to use; empty leaves the choice to Qt.
  QByteArray platform;
  // An explicit request that the choice overrides; empty when there was none.
  QByteArray overridden;
};

// The choice for a session with these XDG_SESSION_TYPE, WAYLAND_DISPLAY and QT_QPA_PLATFORM values.
PlatformChoice ChoosePlatform(const QByteArray& sessionType, const QByteArray& waylandDisplay,
                              const QByteArray& requested);

} // namespace fw
