/*
 * Draws a title caption on a floating toolbar and lets the user drag the bar by it. Changes of
 * floating state or borders go through OnFloatingChanged, which widens the top margin by the
 * caption's height and moves the buttons below it. The layout puts the buttons back at the top
 * when it runs, so event() repeats that move after the base class has handled layout, resize and
 * show. Mouse events on the caption are passed to QToolBar with shifted positions, so that its own
 * drag handling does the work.
 */
#include "framework/bars/CaptionedToolBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionDockWidget>
#include <QStyleOptionToolBar>

namespace fw {

CaptionedToolBar::CaptionedToolBar(QWidget* parent) : QToolBar(parent)
{
  connect(this, &QToolBar::topLevelChanged, this, [this](bool floating) { OnFloatingChanged(floating); });
}

void CaptionedToolBar::SetBorders(const QMargins& borders)
{
  m_borders = borders;
  OnFloatingChanged(isFloating());
}

int CaptionedToolBar::CaptionHeight() const
{
  return fontMetrics().height() + 6;
}

QRect CaptionedToolBar::CaptionRect() const
{
  if (!isFloating())
    return {};
  const int frame = style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, this);
  return {frame, frame, width() - 2 * frame, CaptionHeight()};
}

void CaptionedToolBar::OnFloatingChanged(bool floating)
{
  setContentsMargins(m_borders + QMargins(0, floating ? CaptionHeight() : 0, 0, 0));
  adjustSize();
  PlaceBelowCaption();
  update();
}

void CaptionedToolBar::PlaceBelowCaption()
{
  // The toolbar's layout leaves the room of the margin but lays its items out from the top.
  if (!isFloating())
    return;
  // Only widgets above this line are moved, so repeated calls do not add up. With a frame of 1 and
  // a caption of 20 the line is at 21: a button at y 3 goes to 23 and the next call leaves it
  // there.
  const int top = CaptionRect().bottom() + 1;
  for (QObject* child : children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget && !widget->isWindow() && widget->y() < top)
      widget->move(widget->x(), widget->y() + CaptionHeight());
  }
}

void CaptionedToolBar::paintEvent(QPaintEvent* event)
{
  QToolBar::paintEvent(event);
  if (!isFloating())
    return;
  QPainter painter(this);
  painter.fillRect(CaptionRect(), palette().brush(QPalette::Highlight));
  QStyleOptionDockWidget caption;
  caption.initFrom(this);
  caption.palette.setBrush(QPalette::WindowText, palette().brush(QPalette::HighlightedText));
  caption.rect = CaptionRect().adjusted(2, 0, 0, 0);
  caption.title = windowTitle();
  caption.closable = false;
  caption.movable = true;
  caption.floatable = true;
  style()->drawControl(QStyle::CE_DockWidgetTitle, &caption, &painter, this);
}

bool CaptionedToolBar::event(QEvent* event)
{
  switch (event->type()) {
  case QEvent::LayoutRequest:
  case QEvent::Resize:
  case QEvent::Show: {
    const bool done = QToolBar::event(event);
    PlaceBelowCaption();
    return done;
  }
  case QEvent::MouseButtonPress:
  case QEvent::MouseMove:
  case QEvent::MouseButtonRelease:
    if (ForwardCaptionDrag(static_cast<QMouseEvent*>(event)))
      return true;
    break;
  default:
    break;
  }
  return QToolBar::event(event);
}

bool CaptionedToolBar::ForwardCaptionDrag(QMouseEvent* mouse)
{
  if (mouse->type() == QEvent::MouseButtonPress) {
    if (mouse->button() != Qt::LeftButton || !CaptionRect().contains(mouse->pos()))
      return false;
    QStyleOptionToolBar option;
    initStyleOption(&option);
    // The offset from the pressed point to the gripper's centre is fixed for the whole drag. A
    // press at (40, 10) with the gripper at (5, 30) gives (-35, 20), so a move to (50, 12) is
    // passed on as (15, 32).
    m_captionToGripper = style()->subElementRect(QStyle::SE_ToolBarHandle, &option, this).center() - mouse->pos();
    m_captionDrag = true;
  } else if (!m_captionDrag) {
    return false;
  }
  QMouseEvent atGripper(mouse->type(), mouse->localPos() + m_captionToGripper,
                        mouse->screenPos() + m_captionToGripper, mouse->button(), mouse->buttons(), mouse->modifiers());
  // The release ends the caption drag but is still passed on, since the toolbar has to see the end
  // of the drag it began.
  if (mouse->type() == QEvent::MouseButtonRelease)
    m_captionDrag = false;
  QToolBar::event(&atGripper);
  return true;
}

} // namespace fw
