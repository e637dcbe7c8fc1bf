// Which platform Qt is given, from what the session and the user set.
#include "framework/app/WaylandSession.h"

#include <gtest/gtest.h>

namespace {

TEST(WaylandSession, EveryWaylandSessionRunsOnItsXServerAndOthersKeepTheirRequest)
{
  const struct {
    const char* sessionType;
    const char* waylandDisplay;
    const char* request;
    bool wayland;
    const char* platform;   // what Qt is given; empty: its own choice
    const char* overridden; // the request that is named as not used
  } cases[] = {
    {"x11", "", "", false, "", ""},
    {"x11", "", "offscreen", false, "", ""},
    {"", "", "wayland", true, "xcb", "wayland"},
    {"wayland", "", "", true, "xcb", ""},
    {"", "wayland-0", "", true, "xcb", ""},
    {"wayland", "wayland-0", "wayland-egl", true, "xcb", "wayland-egl"},
    {"wayland", "wayland-0", "wayland;xcb", true, "xcb", "wayland;xcb"},
    {"wayland", "wayland-0", "offscreen", true, "xcb", "offscreen"},
    {"wayland", "wayland-0", "xcb", true, "", ""},
    {"wayland", "wayland-0", "xcb;wayland", true, "", ""},
  };
  for (const auto& c : cases) {
    const fw::PlatformChoice choice = fw::ChoosePlatform(c.sessionType, c.waylandDisplay, c.request);
    const std::string what = std::string(c.sessionType) + " / " + c.waylandDisplay + " / " + c.request;
    EXPECT_EQ(choice.waylandSession, c.wayland) << what;
    EXPECT_EQ(choice.platform.toStdString(), c.platform) << what;
    EXPECT_EQ(choice.overridden.toStdString(), c.overridden) << what;
  }
}

} // namespace
