#include "framework/toolbars/CaptionedToolBar.h"

#include "framework/looks/VisualManager.h"
#include "framework/window/ServerPlace.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionDockWidget>
#include <QStyleOptionToolBar>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace fw {
namespace {

constexpr int kPlaceChecksMs[] = {0, 250, 1000};

// A cross in the colour of the caption's title, framed while the pointer is on it.
class CaptionCloseButton : public QAbstractButton {
public:
  explicit CaptionCloseButton(QWidget* parent) : QAbstractButton(parent)
  {
    setFocusPolicy(Qt::NoFocus);
    setToolTip(QStringLiteral("Close"));
  }

protected:
  void enterEvent(QEvent* event) override
  {
    update();
    QAbstractButton::enterEvent(event);
  }
  void leaveEvent(QEvent* event) override
  {
    update();
    QAbstractButton::leaveEvent(event);
  }
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    const VisualManager* look = VisualManager::Current();
    const QColor ink = look && look->CaptionText() ? *look->CaptionText() : palette().color(QPalette::HighlightedText);
    if (underMouse() || isDown()) {
      p.setPen(ink);
      p.setBrush(QColor(255, 255, 255, isDown() ? 96 : 48));
      p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.5));
    const qreal inset = width() * 0.3;
    const QRectF cross = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.topRight(), cross.bottomLeft());
  }
};

} // namespace

CaptionedToolBar::CaptionedToolBar(QWidget* parent) : QToolBar(parent)
{
  connect(this, &QToolBar::topLevelChanged, this, [this](bool floating) { OnFloatingChanged(floating); });
  SetClosable(true);
}

void CaptionedToolBar::SetClosable(bool closable)
{
  if (closable == bool(m_pClose))
    return;
  if (!closable) {
    delete m_pClose;
    m_pClose = nullptr;
    update();
    return;
  }
  m_pClose = new CaptionCloseButton(this);
  connect(m_pClose, &QAbstractButton::clicked, this, &QWidget::hide);
  PlaceCloseButton();
}

void CaptionedToolBar::PlaceCloseButton()
{
  if (!m_pClose)
    return;
  const QRect caption = CaptionRect();
  m_pClose->setVisible(!caption.isEmpty());
  const int side = caption.height() - 2;
  m_pClose->setGeometry(caption.right() - side, caption.top() + 1, side, side);
  m_pClose->raise();
}

void CaptionedToolBar::DockBack()
{
  auto* window = qobject_cast<QMainWindow*>(parentWidget());
  if (!window || !isFloating())
    return;
  // Qt keeps a floating bar's item in the line it left (a restored layout keeps it too); as a
  // plain child of the window again, the bar takes that place.
  const Qt::ToolBarArea area = window->toolBarArea(this);
  const bool shown = !isHidden();
  hide();
  setWindowFlags(Qt::Widget);
  setOrientation(area == Qt::LeftToolBarArea || area == Qt::RightToolBarArea ? Qt::Vertical : Qt::Horizontal);
  emit topLevelChanged(false);
  setVisible(shown);
  window->layout()->invalidate();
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
  PlaceCloseButton();
  update();
}

void CaptionedToolBar::FitWhileFloating()
{
  // Buttons added or removed while it floats (a restored bar gets its customize button after
  // the layout put it in place) must neither be cut off nor leave a gap.
  if (isFloating() && size() != sizeHint())
    adjustSize();
}

void CaptionedToolBar::PlaceBelowCaption()
{
  // The toolbar's layout leaves the room of the margin but lays its items out from the top. They
  // move down together: standing upright (as Qt turns a bar dragged over a side), only the first
  // of them lie within the caption.
  if (!isFloating())
    return;
  QList<QWidget*> items;
  int highest = height();
  for (QObject* child : children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget && widget != m_pClose && !widget->isWindow()) {
      items.append(widget);
      if (!widget->isHidden())
        highest = std::min(highest, widget->y());
    }
  }
  if (highest > CaptionRect().bottom())
    return;
  for (QWidget* widget : items)
    widget->move(widget->x(), widget->y() + CaptionHeight());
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
  caption.rect = CaptionRect();
  // The look draws the whole caption; the title ends before the close button.
  const int room = caption.rect.width() - 12 - (m_pClose ? m_pClose->width() : 0);
  caption.title = fontMetrics().elidedText(windowTitle(), Qt::ElideRight, std::max(room, 0));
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
    if (event->type() == QEvent::LayoutRequest)
      FitWhileFloating();
    PlaceBelowCaption();
    PlaceCloseButton();
    return done;
  }
  case QEvent::Move:
    CheckReportedPlace(event);
    break;
  case QEvent::MouseButtonDblClick:
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        CaptionRect().contains(static_cast<QMouseEvent*>(event)->pos())) {
      // Docked once the button is up, so that Qt's press on the floating bar ends first.
      m_dockOnRelease = true;
      return true;
    }
    break;
  case QEvent::MouseButtonPress:
    // A drag from here moves the bar from where it is recorded.
    if (IsManagedWindow())
      SyncPlaceWithServer(*this);
    if (ForwardCaptionDrag(static_cast<QMouseEvent*>(event)))
      return true;
    break;
  case QEvent::MouseMove:
    if (ForwardCaptionDrag(static_cast<QMouseEvent*>(event)))
      return true;
    break;
  case QEvent::MouseButtonRelease: {
    const bool forwarded = ForwardCaptionDrag(static_cast<QMouseEvent*>(event));
    if (std::exchange(m_dockOnRelease, false))
      DockBack();
    if (forwarded)
      return true;
    break;
  }
  case QEvent::ContextMenu:
    // A floating bar is a window of its own: the event stops here instead of reaching the main window.
    if (isFloating() && ShowContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos()))
      return true;
    break;
  default:
    break;
  }
  return QToolBar::event(event);
}

bool CaptionedToolBar::IsManagedWindow() const
{
  // Not while Qt drags it: it bypasses the window manager then.
  return isFloating() && isVisible() && !(windowFlags() & Qt::X11BypassWindowManagerHint);
}

void CaptionedToolBar::CheckReportedPlace(const QEvent* event)
{
  // The window manager's report of where it put a floating bar it has taken, checked once the
  // reports that came with it are in, and again later: a loaded manager may report the place of
  // its frame before it has moved that frame to where the bar is. Qt's own moves go through the
  // manager and are not done yet, so they are left alone.
  if (!isFloating() || !event->spontaneous())
    return;
  for (const int ms : kPlaceChecksMs)
    QTimer::singleShot(ms, this, [this] {
      if (IsManagedWindow())
        SyncPlaceWithServer(*this);
    });
}

bool CaptionedToolBar::ShowContextMenu(const QPoint& globalPos)
{
  auto* window = qobject_cast<QMainWindow*>(parentWidget());
  QMenu* menu = window ? window->createPopupMenu() : nullptr;
  if (!menu)
    return false;
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(globalPos);
  return true;
}

bool CaptionedToolBar::ForwardCaptionDrag(QMouseEvent* mouse)
{
  if (mouse->type() == QEvent::MouseButtonPress) {
    if (mouse->button() != Qt::LeftButton || !CaptionRect().contains(mouse->pos()))
      return false;
    QStyleOptionToolBar option;
    initStyleOption(&option);
    m_captionToGripper = style()->subElementRect(QStyle::SE_ToolBarHandle, &option, this).center() - mouse->pos();
    m_captionDrag = true;
  } else if (!m_captionDrag) {
    return false;
  }
  QMouseEvent atGripper(mouse->type(), mouse->localPos() + m_captionToGripper, mouse->screenPos() + m_captionToGripper,
                        mouse->button(), mouse->buttons(), mouse->modifiers());
  if (mouse->type() == QEvent::MouseButtonRelease)
    m_captionDrag = false;
  QToolBar::event(&atGripper);
  return true;
}

} // namespace fw
