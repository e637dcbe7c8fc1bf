#pragma once
// The state of the keyboard's lock keys as the display server has it (XKB indicators), kept up
// to date from the server's indicator events rather than by polling.
#include <QAbstractNativeEventFilter>
#include <QObject>

namespace fw {

class LockKeyMonitor : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT
public:
  enum Key { CapsLock, NumLock, ScrollLock };

  explicit LockKeyMonitor(QObject* parent = nullptr);
  ~LockKeyMonitor() override;

  bool IsOn(Key key) const;
  // False where the display server has no XKB (then every key reads as off).
  bool IsAvailable() const { return m_eventBase >= 0; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

signals:
  void changed();

private:
  void Refresh();

  int m_eventBase = -1;
  bool m_on[3] = {false, false, false};
};

} // namespace fw
