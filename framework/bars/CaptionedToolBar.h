#pragma once
// A toolbar that, while it floats in a small window of its own, shows a caption with its title
// above its buttons, by which it is dragged as by its gripper (back to a side of the main window,
// say). Docked, it is a plain toolbar with the borders it was given.
#include <QMargins>
#include <QToolBar>

namespace fw {

class CaptionedToolBar : public QToolBar {
public:
  explicit CaptionedToolBar(QWidget* parent);

  // The room around the buttons; the caption comes on top of it while the bar floats.
  void SetBorders(const QMargins& borders);
  // Where the caption lies while the bar floats (empty while it is docked).
  QRect CaptionRect() const;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void OnFloatingChanged(bool floating);
  int CaptionHeight() const;
  void PlaceBelowCaption();
  // Drags by the caption as by the gripper: the events go on to the toolbar as if at its gripper.
  bool ForwardCaptionDrag(QMouseEvent* mouse);

  QMargins m_borders;
  QPoint m_captionToGripper;
  bool m_captionDrag = false;
};

} // namespace fw
