#include "framework/frames/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace fw {
namespace {

// Room for a window manager's title bar and borders, which are not known before the window shows.
constexpr int kFrameAllowance = 40;

// place moved (and made smaller where it must) so that it lies inside screen less allowance.
QRect FitInside(const QRect& place, const QRect& screen, int allowance)
{
  const QSize room = (screen.size() - QSize(allowance, allowance)).expandedTo(QSize(1, 1));
  const QSize size = place.size().boundedTo(room);
  const int left = std::clamp(place.left(), screen.left(), screen.left() + room.width() - size.width());
  const int top = std::clamp(place.top(), screen.top(), screen.top() + room.height() - size.height());
  return {QPoint(left, top), size};
}

} // namespace

bool PutPlaceOnScreen(QWidget& window, const QRect& saved)
{
  if (!saved.isValid())
    return false;
  const QRect place = FitInside(saved, window.screen()->availableGeometry(), kFrameAllowance);
  window.resize(place.size());
  window.move(place.topLeft());
  return true;
}

void KeepOnAScreen(QWidget& window, const QScreen& screen)
{
  const QRect place = window.geometry();
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (std::any_of(screens.begin(), screens.end(),
                  [&](const QScreen* s) { return s->availableGeometry().contains(place); }))
    return;
  window.setGeometry(FitInside(place, screen.availableGeometry(), 0));
}

} // namespace fw
