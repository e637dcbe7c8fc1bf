#pragma once
// The docking services of one main window (any QMainWindow):
// - which sides each bar (QToolBar) or pane (QDockWidget) may dock to and which sides the frame
//   accepts (alignment masks of DockSides.h); a bar may dock only where both allow;
// - docking a bar or pane at a side; bars docked at the same side lie in the order they were
//   docked, the first outermost, each in a line of its own; Qt floats a bar dropped away from
//   the sides in a small window of its own, and it docks again when dragged back;
// - smart docking markers while the user drags a bar or pane, when the process-wide docking
//   mode is smart (fw::SetDockingMode): an arrow near each side the dragged bar may dock to and a centre
//   group over the client area; the arrow under the pointer shows where the bar would go, and
//   releasing on it docks the bar there. Released anywhere else, Qt does what it does;
// - auto-hide of dockable panes (DockablePane) at the sides of a mask (AutoHidePanes).
//
// Lifetime: the caller owns the manager (by value, through a pointer, or by making it a QObject
// child of frame). It may outlive frame: once frame is gone it does nothing. It owns its marker
// windows and the auto-hide service; the auto-hide strips are bars (QToolBar) of the frame that
// go with it; their toggle actions are invisible, so lists of the frame's bars can leave them out.
// Make it after the frame's bars and panes exist or as they are made; bars and panes added to
// the frame later are watched for drags as well.
#include "framework/docking/DockingMarkers.h"
#include "framework/window/DockSides.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class QDockWidget;
class QMainWindow;
class QToolBar;

namespace fw {

class AutoHidePanes;
class BarDragWatcher;

class DockingManager : public QObject {
public:
  explicit DockingManager(QMainWindow* frame);
  ~DockingManager() override;

  // The sides (alignment mask) at which the frame accepts bars and panes.
  void EnableDocking(unsigned mask);
  // The sides at which pane (a QToolBar or QDockWidget of the frame) may dock; every side until set.
  void SetPaneAlignment(QWidget* pane, unsigned mask);
  // The sides where pane may dock now: its own alignment within the frame's.
  unsigned AllowedSides(QWidget* pane) const;

  // Docks bar at the side alignment names (the top if it names the top among others, else the
  // first of left, top, right, bottom), or where the frame holds it now when alignment is 0 (the
  // top if nowhere), in a new line inside the bars already at that side. A pane goes the same
  // way (the left if nowhere) and joins the panes at that side. False if the side is not
  // allowed for it.
  bool DockPane(QToolBar* bar, unsigned alignment = 0);
  bool DockPane(QDockWidget* pane, unsigned alignment = 0);

  // The sides at which docked dockable panes may hide automatically.
  void EnableAutoHide(unsigned mask);
  AutoHidePanes& AutoHide() const { return *m_autoHide; }

  // The frame's layout, auto-hidden panes included: save it after QMainWindow::saveState and
  // restore it after QMainWindow::restoreState. Unknown or damaged data restores nothing.
  QByteArray SaveState() const;
  void RestoreState(const QByteArray& state);

  const DockingMarkers& Markers() const { return m_markers; }

private:
  bool DockAt(QWidget* pane, DockSide side);
  void ApplyAllowedSides(QWidget* pane);
  QRect PreviewRect(QWidget* pane, DockSide side) const;
  void OnDragStarted(QWidget* pane);
  void OnDragMoved(QWidget* pane, const QPoint& globalPos);
  void OnDragReleased(QWidget* pane, const QPoint& globalPos);
  void HideMarkersIfDragLost();

  QPointer<QMainWindow> m_frame;
  unsigned m_frameMask = 0;
  QHash<QWidget*, unsigned> m_paneMasks;
  std::unique_ptr<BarDragWatcher> m_watcher;
  std::unique_ptr<AutoHidePanes> m_autoHide;
  DockingMarkers m_markers;
  bool m_markersAboveBar = false;
  QTimer m_dragLost;
};

} // namespace fw
