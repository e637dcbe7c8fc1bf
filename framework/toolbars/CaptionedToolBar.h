#pragma once
// A toolbar that, while it floats in a small window of its own, shows a caption with its title
// above its buttons, by which it is dragged as by its gripper (back to a side of the main window,
// say). The caption's close button hides the bar (a bar that is always shown has none), a double
// click on the caption docks the bar back where it was docked last, and a right click shows the
// main window's bar context menu, as on a docked bar. A floating bar's window fits its buttons,
// whatever they became since it floated, and its recorded place stays the one the screen shows
// when a window manager reports it wrongly. Docked, it is a plain toolbar with the borders it was given.
#include <QMargins>
#include <QToolBar>

class QAbstractButton;

namespace fw {

class CaptionedToolBar : public QToolBar {
public:
  explicit CaptionedToolBar(QWidget* parent);

  // The room around the buttons; the caption comes on top of it while the bar floats.
  void SetBorders(const QMargins& borders);
  // Where the caption lies while the bar floats (empty while it is docked).
  QRect CaptionRect() const;
  // The caption's close button (shown while the bar floats), or null for a bar that is always shown.
  QAbstractButton* CloseButton() const { return m_pClose; }
  void SetClosable(bool closable);
  // Docks a floating bar in the line and at the place of the main window where it was docked last.
  void DockBack();

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void OnFloatingChanged(bool floating);
  int CaptionHeight() const;
  void PlaceBelowCaption();
  void PlaceCloseButton();
  void FitWhileFloating();
  // Drags by the caption as by the gripper: the events go on to the toolbar as if at its gripper.
  bool ForwardCaptionDrag(QMouseEvent* mouse);
  bool ShowContextMenu(const QPoint& globalPos);
  // Keeps the recorded place of a floating bar the one the screen shows (see ServerPlace.h).
  void CheckReportedPlace(const QEvent* event);
  bool IsManagedWindow() const;

  QAbstractButton* m_pClose = nullptr;
  QMargins m_borders;
  QPoint m_captionToGripper;
  bool m_captionDrag = false;
  bool m_dockOnRelease = false;
};

} // namespace fw
