#pragma once
// VTK's output window, as this platform has it. VTK's own writes its messages to standard error
// through its logger, with colour codes whenever TERM names a colour terminal, and shows the user
// nothing. This one writes each message to standard error as one plain line, and shows errors in
// plain words in a modeless window over the main window (when it is up), so that a user learns
// why a file shows nothing while the rest of the program goes on. The messages shown together are
// those of one turn of the event loop (one open); closing the window clears them.
#include <vtkOutputWindow.h>

#include <QString>

namespace fw {

class MessageOutputWindow : public vtkOutputWindow {
public:
  static MessageOutputWindow* New();
  vtkTypeMacro(MessageOutputWindow, vtkOutputWindow)

    // Makes a new one VTK's output window for the rest of the run, and silences the logger's copy.
    static void Install();

  void DisplayText(const char* text) override;

  // A VTK message without the source location and the object's address VTK puts before it.
  static QString PlainMessage(const char* text);

protected:
  MessageOutputWindow() = default;
  ~MessageOutputWindow() override = default;
};

} // namespace fw
