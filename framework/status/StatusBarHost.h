#pragma once
// What the status bar needs of the frame it is created in, which implements it: the main window
// whose status bar it becomes, and to be registered as the pane that shows the frame's messages.
class QMainWindow;

namespace fw {

class StatusBar;

class StatusBarHost {
public:
  virtual ~StatusBarHost() = default;
  virtual QMainWindow* MainWindow() const = 0;
  // The status bar whose message pane shows the frame's prompts.
  virtual void SetMessageBar(StatusBar* bar) = 0;
};

} // namespace fw
