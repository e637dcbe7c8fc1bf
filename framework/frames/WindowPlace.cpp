#include "framework/frames/WindowPlace.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace fw {
namespace {

// Room for a window manager's title bar and borders, which are not known before the window shows.
constexpr int kFrameAllowance = 40;

} // namespace

bool PutPlaceOnScreen(QWidget& window, const QRect& saved)
{
  if (!saved.isValid())
    return false;
  const QRect screen = window.screen()->availableGeometry();
  const QSize room = (screen.size() - QSize(kFrameAllowance, kFrameAllowance)).expandedTo(QSize(1, 1));
  const QSize size = saved.size().boundedTo(room);
  const int left = std::clamp(saved.left(), screen.left(), screen.left() + room.width() - size.width());
  const int top = std::clamp(saved.top(), screen.top(), screen.top() + room.height() - size.height());
  window.resize(size);
  window.move(left, top);
  return true;
}

} // namespace fw
