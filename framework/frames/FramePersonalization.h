#pragma once
// The user's own settings that a frame and its bars follow: the profile they are kept in (from
// the owner it derives from), the user's shortcut keys, the tooltip settings and the context menus.
// The frame's host hands it over; each is null when the program keeps none, and the frame then
// holds to its resources' keys, the default tips and no context menus.
#include "framework/profile/ProfileOwner.h"

namespace fw {

class ContextMenuManager;
class KeyboardManager;
class TooltipManager;

class FramePersonalization : public ProfileOwner {
public:
  virtual KeyboardManager* GetKeyboardManager() const = 0;
  virtual TooltipManager* GetTooltipManager() const = 0;
  virtual ContextMenuManager* GetContextMenuManager() const = 0;
};

} // namespace fw
