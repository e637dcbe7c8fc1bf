#pragma once
// Watches the user drag the bars (QToolBar) and panes (QDockWidget) of one main window.
// Qt runs those drags itself, inside the main window's layout with a pointer grab; the watcher
// only observes the mouse events that reach the bar or pane and lets every one of them through.
// A drag starts when the left button went down on a bar's handle (or a floating bar's caption)
// or a pane's caption and the pointer moved beyond the drag distance; it ends when the button is
// released.
#include <QObject>
#include <QPoint>
#include <QPointer>

class QMainWindow;

namespace fw {

class BarDragWatcher : public QObject {
  Q_OBJECT
public:
  // Watches the bars and panes frame has now and those added later; frame must outlive the watcher.
  explicit BarDragWatcher(QMainWindow* frame, QObject* parent = nullptr);

  // The bar or pane being dragged, or null.
  QWidget* Dragged() const { return m_active ? m_pressed.data() : nullptr; }

signals:
  void dragStarted(QWidget* bar, const QPoint& globalPos);
  void dragMoved(QWidget* bar, const QPoint& globalPos);
  // Sent before Qt handles the release, so the bar is still where the drag left it.
  void dragReleased(QWidget* bar, const QPoint& globalPos);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Watch(QObject* child);
  static bool IsOnGrip(QWidget* bar, const QPoint& localPos);

  QMainWindow* m_frame;
  QPointer<QWidget> m_pressed;
  QPoint m_pressPos;
  bool m_active = false;
};

} // namespace fw
