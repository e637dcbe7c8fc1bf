#pragma once
// A modal dialog or a popup menu that nothing answers blocks its test in a nested event loop
// until the suite's time-out (a key that runs the wrong command opens a file dialog, say). While
// it lives, this closes any modal dialog or popup that stays up longer than a test ever waits on
// one, and fails the running test with the window's name.
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace testing_support {

class StuckWindowWatch {
public:
  explicit StuckWindowWatch(int boundMs = 20000);

private:
  void Check();

  const int m_boundMs;
  QTimer m_timer;
  QPointer<QWidget> m_window; // the modal or popup seen up since m_since
  QElapsedTimer m_since;
};

} // namespace testing_support
