/*
 * Holds one title button per popup, each wrapped in a widget action, and hands the list to the
 * navigator. While the bar floats, a top margin reserves room for a caption, the children are
 * moved below it after every layout, and it is painted in the style of a dock widget's title.
 * Mouse events that start on the caption are shifted to the gripper, so that QToolBar's own
 * dragging does the work.
 */
#include "framework/bars/MenuBarWidget.h"

#include "framework/bars/MenuBarNavigator.h"
#include "framework/bars/MenuTitleButton.h"

#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionDockWidget>
#include <QStyleOptionToolBar>
#include <QWidgetAction>

namespace fw {

MenuBarWidget::MenuBarWidget(QMainWindow* window) : QToolBar(window), m_pNavigator(new MenuBarNavigator(this, window))
{
  setMovable(true);
  setFloatable(true);
  setAllowedAreas(Qt::AllToolBarAreas);
  connect(this, &QToolBar::orientationChanged, this, [this](Qt::Orientation orientation) {
    for (MenuTitleButton* title : m_titles)
      title->SetVertical(orientation == Qt::Vertical);
  });
  connect(this, &QToolBar::topLevelChanged, this, [this](bool floating) { OnFloatingChanged(floating); });
}

void MenuBarWidget::SetPopups(const QList<QMenu*>& popups)
{
  // The navigator gets an empty list before the old titles are deleted, and the new one once it is
  // complete.
  m_pNavigator->SetTitles({});
  // Deleting a widget action deletes its title with it.
  qDeleteAll(m_titleActions);
  m_titleActions.clear();
  m_titles.clear();
  for (QMenu* popup : popups) {
    auto* title = new MenuTitleButton(popup, this);
    // orientationChanged reports changes only, so titles added to a bar that is already vertical
    // must be turned here.
    title->SetVertical(orientation() == Qt::Vertical);
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(title);
    addAction(action);
    m_titles.append(title);
    m_titleActions.append(action);
  }
  m_pNavigator->SetTitles(m_titles);
  // Floating, the bar's window fits its titles, whatever menu it showed before.
  if (isFloating())
    adjustSize();
}

int MenuBarWidget::CaptionHeight() const
{
  return fontMetrics().height() + 6;
}

QRect MenuBarWidget::CaptionRect() const
{
  if (!isFloating())
    return {};
  const int frame = style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, this);
  // With a frame of 1, a width of 200 and a font height of 14 this is (1, 1, 198, 20).
  return {frame, frame, width() - 2 * frame, CaptionHeight()};
}

void MenuBarWidget::OnFloatingChanged(bool floating)
{
  setContentsMargins(0, floating ? CaptionHeight() : 0, 0, 0);
  adjustSize();
  PlaceBelowCaption();
  update();
}

void MenuBarWidget::PlaceBelowCaption()
{
  // The toolbar's layout leaves the room of the margin but lays its items out from the top.
  if (!isFloating())
    return;
  const int top = CaptionRect().bottom() + 1;
  for (QObject* child : children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    // The test on y keeps a child from moving twice. With a frame of 1 and a caption of 20, top is
    // 21: a child at 1 goes to 21 and then stays there. Children that are windows, such as popups,
    // have positions of their own and are left alone.
    if (widget && !widget->isWindow() && widget->y() < top)
      widget->move(widget->x(), widget->y() + CaptionHeight());
  }
}

void MenuBarWidget::paintEvent(QPaintEvent* event)
{
  QToolBar::paintEvent(event);
  if (!isFloating())
    return;
  QPainter painter(this);
  painter.fillRect(CaptionRect(), palette().brush(QPalette::Highlight));
  QStyleOptionDockWidget caption;
  // initFrom sets the palette and rectangle from the widget, so the caption's own values must come
  // after it.
  caption.initFrom(this);
  caption.palette.setBrush(QPalette::WindowText, palette().brush(QPalette::HighlightedText));
  caption.rect = CaptionRect().adjusted(2, 0, 0, 0);
  caption.title = windowTitle();
  caption.closable = false;
  caption.movable = true;
  caption.floatable = true;
  style()->drawControl(QStyle::CE_DockWidgetTitle, &caption, &painter, this);
}

bool MenuBarWidget::event(QEvent* event)
{
  switch (event->type()) {
  case QEvent::LayoutRequest:
  case QEvent::Resize:
  case QEvent::Show: {
    // The toolbar must lay out its items first, since that puts them back at the top, under the
    // caption.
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

bool MenuBarWidget::ForwardCaptionDrag(QMouseEvent* mouse)
{
  if (mouse->type() == QEvent::MouseButtonPress) {
    if (mouse->button() != Qt::LeftButton || !CaptionRect().contains(mouse->pos()))
      return false;
    QStyleOptionToolBar option;
    initStyleOption(&option);
    // The offset is fixed at the press and used until the release, so the toolbar sees the
    // pointer's true movement. Pressing at (50, 10) with the gripper's centre at (5, 30) gives
    // (-45, 20), and a move to (60, 10) arrives as (15, 30).
    m_captionToGripper = style()->subElementRect(QStyle::SE_ToolBarHandle, &option, this).center() - mouse->pos();
    m_captionDrag = true;
  } else if (!m_captionDrag) {
    return false;
  }
  QMouseEvent atGripper(mouse->type(), mouse->localPos() + m_captionToGripper,
                        mouse->screenPos() + m_captionToGripper, mouse->button(), mouse->buttons(), mouse->modifiers());
  if (mouse->type() == QEvent::MouseButtonRelease)
    m_captionDrag = false;
  // Calls the base class directly, so the shifted event does not come back through this method.
  QToolBar::event(&atGripper);
  return true;
}

} // namespace fw
