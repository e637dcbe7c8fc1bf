/*
 * Turns one animated number, the progress from 0 to 1, into a position and a mask for the window.
 * SlideIn applies progress 0 and shows the window; then its first paint or a timer reaches
 * StartWhenPainted, which starts the animation. The animation's values go through Apply, and at
 * the finish m_in tells which end was reached. SlideOut runs back from wherever the window stands,
 * using the target and side that SlideIn stored.
 */
#include "framework/docking/PaneSlider.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kPaintWaitMs = 100;

} // namespace

namespace fw {

PaneSlider::PaneSlider(QWidget* window) : m_window(window)
{
  m_animation.setDuration(kDurationMs);
  m_animation.setEasingCurve(QEasingCurve::OutCubic);
  connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { Apply(v.toDouble()); });
  connect(&m_animation, &QVariantAnimation::finished, this, [this] {
    if (!m_window)
      return;
    if (m_in) {
      m_window->clearMask();
    } else {
      // Hidden before the mask is cleared, or the whole window would show for a moment outside the
      // edge.
      m_window->hide();
      m_window->clearMask();
    }
  });
}

void PaneSlider::SlideIn(const QRect& target, DockSide side)
{
  m_animation.stop();
  m_target = target;
  m_side = side;
  m_in = true;
  Apply(0.0);
  m_animation.setStartValue(0.0);
  m_animation.setEndValue(1.0);
  // A window that has just been shown is black until it has painted once; the slide waits for
  // that paint (or a moment, should it never come).
  m_waitingForPaint = true;
  m_window->installEventFilter(this);
  m_window->show();
  m_window->raise();
  QTimer::singleShot(kPaintWaitMs, this, &PaneSlider::StartWhenPainted);
}

bool PaneSlider::eventFilter(QObject* watched, QEvent* event)
{
  // The filter sees the paint before the window does, so a zero timer puts the start off until
  // that paint is done.
  if (event->type() == QEvent::Paint && m_waitingForPaint && watched == m_window)
    QTimer::singleShot(0, this, &PaneSlider::StartWhenPainted);
  return false;
}

void PaneSlider::StartWhenPainted()
{
  // Paint and timer both lead here; the first clears the flag and the later one finds nothing to
  // do.
  if (!m_waitingForPaint)
    return;
  m_waitingForPaint = false;
  if (m_window)
    m_window->removeEventFilter(this);
  m_animation.start();
}

void PaneSlider::SlideOut()
{
  if (!m_in)
    return;
  m_in = false;
  const bool running = m_animation.state() == QAbstractAnimation::Running;
  // A window still waiting starts from 0, one caught at 0.4 from 0.4, one at rest from 1. The
  // state is read before stop, after which a running slide would look like one at rest.
  const double from = m_waitingForPaint ? 0.0 : running ? m_animation.currentValue().toDouble() : 1.0;
  m_waitingForPaint = false;
  m_animation.stop();
  m_animation.setStartValue(from);
  m_animation.setEndValue(0.0);
  m_animation.start();
}

void PaneSlider::Stop()
{
  // Stopping early does not emit finished, so a slide out that is cut short leaves the window
  // visible.
  m_animation.stop();
  m_in = false;
  m_waitingForPaint = false;
  if (m_window)
    m_window->clearMask();
}

void PaneSlider::Apply(double progress)
{
  if (!m_window)
    return;
  const int extent = IsVertical(m_side) ? m_target.width() : m_target.height();
  // At least a pixel stays: an empty shape would mean no shape at all.
  const int shown = std::max(1, int(extent * progress + 0.5));
  // With an extent of 200 and progress 0.25, shown is 50 and hidden 150: coming from the left, the
  // window moves 150 to the left and the mask keeps its last 50 columns.
  const int hidden = extent - shown;
  QRect geometry = m_target;
  QRect visible(QPoint(0, 0), m_target.size());
  switch (m_side) {
  case DockSide::Left:
    geometry.translate(-hidden, 0);
    visible.setLeft(hidden);
    break;
  case DockSide::Right:
    geometry.translate(hidden, 0);
    visible.setWidth(shown);
    break;
  case DockSide::Top:
    geometry.translate(0, -hidden);
    visible.setTop(hidden);
    break;
  case DockSide::Bottom:
    geometry.translate(0, hidden);
    visible.setHeight(shown);
    break;
  }
  m_window->setMask(visible);
  m_window->setGeometry(geometry);
}

} // namespace fw
