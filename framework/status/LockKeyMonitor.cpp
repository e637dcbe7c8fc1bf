#include "framework/status/LockKeyMonitor.h"

#include <QCoreApplication>
#include <QX11Info>
#include <xcb/xcb.h>

// X headers come last: their macros clash with Qt's names.
#include <X11/XKBlib.h>

namespace fw {
namespace {

const char* const kIndicatorNames[] = {"Caps Lock", "Num Lock", "Scroll Lock"};

} // namespace

LockKeyMonitor::LockKeyMonitor(QObject* parent) : QObject(parent)
{
  Display* display = QX11Info::isPlatformX11() ? QX11Info::display() : nullptr;
  int opcode = 0, eventBase = 0, errorBase = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!display || !XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor))
    return;
  m_eventBase = eventBase;
  XkbSelectEventDetails(display, XkbUseCoreKbd, XkbIndicatorStateNotify, XkbAllIndicatorsMask, XkbAllIndicatorsMask);
  Refresh();
  QCoreApplication::instance()->installNativeEventFilter(this);
}

LockKeyMonitor::~LockKeyMonitor()
{
  if (QCoreApplication::instance())
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool LockKeyMonitor::IsOn(Key key) const
{
  return m_on[key];
}

void LockKeyMonitor::Refresh()
{
  Display* display = QX11Info::display();
  bool changedAny = false;
  for (int key = CapsLock; key <= ScrollLock; ++key) {
    Bool on = False;
    const Atom atom = XInternAtom(display, kIndicatorNames[key], False);
    XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr);
    changedAny |= m_on[key] != bool(on);
    m_on[key] = on;
  }
  if (changedAny)
    emit changed();
}

bool LockKeyMonitor::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
  if (eventType != "xcb_generic_event_t" || m_eventBase < 0)
    return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // XKB events share one event number; the byte after it says which kind.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(event);
  if ((event->response_type & 0x7F) == m_eventBase && bytes[1] == XkbIndicatorStateNotify)
    Refresh();
  return false;
}

} // namespace fw
