#pragma once
// The state of the keyboard's lock keys as the display server has it (XKB indicators), kept up
// to date from the server's indicator events rather than by polling.
#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

typedef struct _XDisplay Display;

namespace fw {

class LockKeyMonitor : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT
public:
  enum Key { CapsLock, NumLock, ScrollLock };
  static constexpr int kKeyCount = ScrollLock + 1;

  explicit LockKeyMonitor(QObject* parent = nullptr);
  ~LockKeyMonitor() override;

  bool IsOn(Key key) const;
  // False where the display server has no XKB (then every key reads as off).
  bool IsAvailable() const { return m_eventBase >= 0; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

signals:
  void changed();

private:
  // Which indicator shows each key, then its state: two requests, made again for a new keymap.
  void ReadIndicators(Display* display);
  void Show(std::uint32_t indicatorState);

  int m_eventBase = -1;
  unsigned long m_nameAtoms[kKeyCount] = {};
  std::uint32_t m_bits[kKeyCount] = {};
  bool m_on[kKeyCount] = {};
};

} // namespace fw
