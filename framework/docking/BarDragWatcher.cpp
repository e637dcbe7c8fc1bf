/*
 * Recognises drags of a main window's tool bars and dock widgets from the mouse events they
 * receive. The same event filter sits on the frame, to pick up children added later, and on its
 * bars and panes. A left press on a grip arms the watcher, a move beyond the drag distance turns
 * the press into a drag, and the release ends it, so the signals come in that order. The filter
 * returns false on every path, which leaves each event to Qt.
 */
#include "framework/docking/BarDragWatcher.h"

#include "framework/toolbars/CaptionedToolBar.h"

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QToolBar>

namespace fw {
namespace {

bool IsDraggable(QObject* object)
{
  return qobject_cast<QToolBar*>(object) || qobject_cast<QDockWidget*>(object);
}

// The rectangle comes from the style, in the bar's own coordinates. A bar that cannot be moved
// gives an empty one, which contains no point.
QRect ToolBarHandle(QToolBar* bar)
{
  if (!bar->isMovable())
    return {};
  QStyleOptionToolBar option;
  option.initFrom(bar);
  option.features = QStyleOptionToolBar::Movable;
  if (bar->orientation() == Qt::Horizontal)
    option.state |= QStyle::State_Horizontal;
  return bar->style()->subElementRect(QStyle::SE_ToolBarHandle, &option, bar);
}

QRect DockCaption(QDockWidget* pane)
{
  if (!(pane->features() & QDockWidget::DockWidgetMovable))
    return {};
  if (QWidget* caption = pane->titleBarWidget())
    return caption->geometry();
  // Without a custom title bar the caption is taken as one text line with the margin above and
  // below it: a font height of 16 and a margin of 4 give 24 pixels.
  const int margin = pane->style()->pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, pane);
  return QRect(0, 0, pane->width(), pane->fontMetrics().height() + 2 * margin);
}

} // namespace

BarDragWatcher::BarDragWatcher(QMainWindow* frame, QObject* parent) : QObject(parent), m_frame(frame)
{
  frame->installEventFilter(this);
  for (QObject* child : frame->children())
    Watch(child);
}

void BarDragWatcher::Watch(QObject* child)
{
  if (IsDraggable(child)) {
    // A child can come here twice, on ChildAdded and again on ChildPolished; it still ends up with
    // a single filter.
    child->removeEventFilter(this);
    child->installEventFilter(this);
  }
}

bool BarDragWatcher::IsOnGrip(QWidget* bar, const QPoint& localPos)
{
  // A floating bar's caption drags it as its gripper does.
  if (auto* captioned = dynamic_cast<CaptionedToolBar*>(bar); captioned && captioned->CaptionRect().contains(localPos))
    return true;
  if (auto* toolBar = qobject_cast<QToolBar*>(bar))
    return ToolBarHandle(toolBar).contains(localPos);
  if (auto* pane = qobject_cast<QDockWidget*>(bar))
    return DockCaption(pane).contains(localPos);
  return false;
}

bool BarDragWatcher::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_frame) {
    // A child is announced while it is still being made, before it is a bar; it is polished
    // once it is one.
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)
      Watch(static_cast<QChildEvent*>(event)->child());
    return false;
  }
  // Watch filters tool bars and dock widgets alone, so whatever is not the frame is a widget.
  auto* bar = static_cast<QWidget*>(watched);
  switch (event->type()) {
  case QEvent::MouseButtonPress: {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && IsOnGrip(bar, mouse->pos())) {
      m_pressed = bar;
      m_pressPos = mouse->globalPos();
      m_active = false;
    }
    break;
  }
  case QEvent::MouseMove: {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (bar != m_pressed || !(mouse->buttons() & Qt::LeftButton))
      break;
    // With a drag distance of 10, a move of 6 across and 4 down is not enough, 6 and 5 is. The
    // move that crosses the limit emits both dragStarted and dragMoved.
    if (!m_active && (mouse->globalPos() - m_pressPos).manhattanLength() > QApplication::startDragDistance()) {
      m_active = true;
      emit dragStarted(bar, mouse->globalPos());
    }
    if (m_active)
      emit dragMoved(bar, mouse->globalPos());
    break;
  }
  case QEvent::MouseButtonRelease: {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (bar != m_pressed || mouse->button() != Qt::LeftButton)
      break;
    // The state is cleared before the signal, so Dragged() is already null in the slots of
    // dragReleased. A press that never became a drag ends without a signal.
    const bool wasActive = m_active;
    m_pressed = nullptr;
    m_active = false;
    if (wasActive)
      emit dragReleased(bar, mouse->globalPos());
    break;
  }
  default:
    break;
  }
  return false;
}

} // namespace fw
