#pragma once
// The wait cursor over every window of the program while any wait lasts. Waits are counted, so
// their owners may end them in any order (an open's wait ends when the call returns, its view's
// when the first frame is drawn). A message box that asks meanwhile shows the normal cursor for
// as long as it waits for its answer; the wait cursor comes back after it.
#include <functional>

namespace fw {

class CWaitCursor {
public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

  static void Begin();
  static void End();
  // Runs work once no wait is up: at once when none is, else when the last one ends.
  static void AfterWaits(std::function<void()> work);

  // While one lives the normal cursor shows, whatever waits last.
  class Pause {
  public:
    Pause();
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;
  };
};

} // namespace fw
