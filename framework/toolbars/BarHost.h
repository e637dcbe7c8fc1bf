#pragma once
// What a bar needs of the frame it is created in, which implements it: the main window the bar
// docks into, the route its buttons' commands take and their state, the status bar's message
// while the pointer rests on a button, the key and the tooltip settings a button's tip shows,
// and the profile the bar keeps its settings in.
#include "framework/profile/ProfileOwner.h"

class QKeySequence;
class QMainWindow;
class QString;

namespace fw {

class CCmdUI;
class ToolBar;
class TooltipManager;

class BarHost : public ProfileOwner {
public:
  virtual QMainWindow* MainWindow() const = 0;
  // Sends command id along the frame's route; false when nothing takes it.
  virtual bool SendCommand(unsigned id) = 0;
  virtual void UpdateCommandUI(CCmdUI& ui) = 0;
  virtual void SetMessageText(const QString& text) = 0;
  virtual void SetIdleMessage() = 0;
  // The toolbars whose buttons the frame brings up to date when idle.
  virtual void AddControlBar(ToolBar* bar) = 0;
  virtual void RemoveControlBar(ToolBar* bar) = 0;
  // The key that sends command id in the frame's accelerator table as it is now; empty when none.
  virtual QKeySequence CommandKey(unsigned id) const = 0;
  // The settings of the tooltips the bars show; null when there are none.
  virtual const TooltipManager* GetTooltipManager() const = 0;
};

} // namespace fw
