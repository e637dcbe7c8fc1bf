#include "framework/status/LockKeyMonitor.h"

#include <QCoreApplication>
#include <QX11Info>
#include <xcb/xcb.h>

#include <cstring>
#include <iterator>

// X headers come last: their macros clash with Qt's names.
#include <X11/XKBlib.h>

namespace fw {
namespace {

const char* const kIndicatorNames[] = {"Caps Lock", "Num Lock", "Scroll Lock"};
static_assert(std::size(kIndicatorNames) == LockKeyMonitor::kKeyCount);

// An indicator-state event carries the new state of every indicator, a bit each, after its
// 12-byte header, so a key press needs no request to the server.
std::uint32_t StateInEvent(const std::uint8_t* bytes)
{
  std::uint32_t state = 0;
  std::memcpy(&state, bytes + 12, sizeof state);
  return state;
}

} // namespace

LockKeyMonitor::LockKeyMonitor(QObject* parent) : QObject(parent)
{
  Display* display = QX11Info::isPlatformX11() ? QX11Info::display() : nullptr;
  int opcode = 0, eventBase = 0, errorBase = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!display || !XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor))
    return;
  m_eventBase = eventBase;
  XkbSelectEventDetails(display, XkbUseCoreKbd, XkbIndicatorStateNotify, XkbAllIndicatorsMask, XkbAllIndicatorsMask);
  // A new keymap may put the lock keys' lights at other indices.
  XkbSelectEventDetails(display, XkbUseCoreKbd, XkbNamesNotify, XkbIndicatorNamesMask, XkbIndicatorNamesMask);
  XInternAtoms(display, const_cast<char**>(kIndicatorNames), kKeyCount, False, m_nameAtoms);
  ReadIndicators(display);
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

void LockKeyMonitor::ReadIndicators(Display* display)
{
  for (auto& bit : m_bits)
    bit = 0;
  if (XkbDescPtr keyboard = XkbAllocKeyboard()) {
    if (XkbGetNames(display, XkbIndicatorNamesMask, keyboard) == Success && keyboard->names) {
      for (int index = 0; index < XkbNumIndicators; ++index) {
        for (int key = CapsLock; key <= ScrollLock; ++key) {
          if (keyboard->names->indicators[index] == m_nameAtoms[key])
            m_bits[key] = 1u << index;
        }
      }
    }
    XkbFreeKeyboard(keyboard, 0, True);
  }
  unsigned state = 0;
  XkbGetIndicatorState(display, XkbUseCoreKbd, &state);
  Show(state);
}

void LockKeyMonitor::Show(std::uint32_t state)
{
  bool changedAny = false;
  for (int key = CapsLock; key <= ScrollLock; ++key) {
    const bool on = (state & m_bits[key]) != 0;
    changedAny |= m_on[key] != on;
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
  if ((event->response_type & 0x7F) != m_eventBase)
    return false;
  // XKB events share one event number; the byte after it says which kind.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(event);
  if (bytes[1] == XkbIndicatorStateNotify)
    Show(StateInEvent(bytes));
  else if (bytes[1] == XkbNamesNotify)
    ReadIndicators(QX11Info::display());
  return false;
}

} // namespace fw
