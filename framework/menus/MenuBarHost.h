#pragma once
// What the menu bar needs of the frame it is created in, beyond what every bar needs: to be
// registered as the pane that shows the frame's menu, and to be let go when it is destroyed.
#include "framework/toolbars/BarHost.h"

namespace fw {

class MenuBar;

class MenuBarHost : public BarHost {
public:
  // The pane that shows the frame's menu (none: the menu is built but not shown).
  virtual void SetMenuBar(MenuBar* bar) = 0;
};

} // namespace fw
