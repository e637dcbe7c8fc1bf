#pragma once
// Slides a top-level window in from one side of a rectangle and back out again: the window
// moves while a window shape cuts away the part that has not come in yet, so it appears from
// behind the edge without a compositor. The slide starts once the shown window has painted.
#include "framework/window/DockSides.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QVariantAnimation>

namespace fw {

// It does not own the window and does nothing once the window is gone.
class PaneSlider : public QObject {
public:
  explicit PaneSlider(QWidget* window);

  // Shows the window and slides it in until it fills target (global), coming from side.
  void SlideIn(const QRect& target, DockSide side);
  // Slides it back behind the edge it came from, then hides it.
  void SlideOut();
  // Stops where it is; the window keeps its place and loses its shape.
  void Stop();
  bool IsIn() const { return m_in; }

  static constexpr int kDurationMs = 160;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Apply(double progress);
  void StartWhenPainted();

  QPointer<QWidget> m_window;
  QVariantAnimation m_animation;
  QRect m_target;
  DockSide m_side = DockSide::Left;
  bool m_in = false;
  bool m_waitingForPaint = false;
};

} // namespace fw
