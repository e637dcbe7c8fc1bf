#pragma once
// The menu bar pane's widget: a toolbar of popup titles that docks at any side of the main
// window (its titles then stand on their side) or floats in a small window of its own under a
// caption with the bar's title, by which it is dragged.
#include <QList>
#include <QToolBar>

class QMainWindow;
class QMenu;
class QWidgetAction;

namespace fw {

class MenuBarNavigator;
class MenuTitleButton;

class MenuBarWidget : public QToolBar {
public:
  MenuBarWidget(QMainWindow* window);

  // One title per popup, in order; the popups stay their owner's.
  void SetPopups(const QList<QMenu*>& popups);
  const QList<MenuTitleButton*>& Titles() const { return m_titles; }
  MenuBarNavigator* Navigator() const { return m_pNavigator; }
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

  MenuBarNavigator* m_pNavigator;
  QList<MenuTitleButton*> m_titles;
  QList<QWidgetAction*> m_titleActions;
  QPoint m_captionToGripper;
  bool m_captionDrag = false;
};

} // namespace fw
