#include "framework/frames/CMDIChildWnd.h"

#include "framework/docview/CView.h"
#include "framework/frames/CMDIFrameWnd.h"
#include "framework/window/FrameWidgets.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMouseEvent>
#include <QStyle>

#include <algorithm>

namespace fw {

FW_IMPLEMENT_DYNAMIC(CMDIChildWnd, CFrameWnd)

ChildFrameWidget::ChildFrameWidget(CMDIChildWnd* owner) : m_owner(owner)
{
  setAttribute(Qt::WA_DeleteOnClose, false);
  // A native window of its own, in the area's viewport: the X server stacks and clips the views of
  // overlapping frames, which Qt's painting of alien widgets could not do over a view.
  setAttribute(Qt::WA_DontCreateNativeAncestors);
  setAttribute(Qt::WA_NativeWindow);
}

int CascadeStep(const QMdiSubWindow& child)
{
  return child.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &child) + 4;
}

void ChildFrameWidget::closeEvent(QCloseEvent* event)
{
  // The frame closes itself, from the event loop, once it knows what else goes with it.
  event->ignore();
  m_owner->PostClose();
}

void ChildFrameWidget::mousePressEvent(QMouseEvent* event)
{
  // The title bar presses the button it last saw the pointer move over. A pointer that came
  // back onto a button in one motion was seen entering, not moving, and its click was lost; so
  // the press first tells the title bar where the pointer is.
  if (event->button() == Qt::LeftButton) {
    QMouseEvent move(QEvent::MouseMove, event->localPos(), event->windowPos(), event->screenPos(), Qt::NoButton,
                     Qt::NoButton, event->modifiers());
    QMdiSubWindow::mouseMoveEvent(&move);
  }
  QMdiSubWindow::mousePressEvent(event);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
  return dynamic_cast<CMDIFrameWnd*>(GetParent());
}

QMdiSubWindow* CMDIChildWnd::SubWindow() const
{
  return static_cast<QMdiSubWindow*>(GetSafeHwnd());
}

namespace {

// New children cascade as default-placed windows do: each one title bar further down and right
// than the one before, starting again at the top-left corner where the next would leave the
// client area, so that every open child's title bar stays in sight.
QPoint CascadePosition(const QMdiArea& area, const QMdiSubWindow& child, const QSize& size)
{
  const int step = CascadeStep(child);
  const QSize room = area.contentsRect().size() - size;
  const int places = std::max(0, std::min(room.width(), room.height()) / step) + 1;
  const int earlier = int(area.subWindowList().size()) - 1;
  const int place = std::max(0, earlier) % places;
  return QPoint(place * step, place * step);
}

} // namespace

QWidget* CMDIChildWnd::MakeWidget(const CREATESTRUCT& cs)
{
  auto* mainFrame = dynamic_cast<CMDIFrameWnd*>(cs.parent);
  if (!mainFrame || !mainFrame->MdiArea())
    return nullptr;
  auto* sub = new ChildFrameWidget(this);
  mainFrame->MdiArea()->addSubWindow(sub);
  sub->hide();
  // A new child takes three quarters of the client area, like a default-sized window; the main
  // window may still be hidden, so its layout is brought up to date first.
  if (QLayout* layout = mainFrame->MainWindow()->layout())
    layout->activate();
  const QSize area = mainFrame->MdiArea()->contentsRect().size();
  const QSize size(std::max(320, area.width() * 3 / 4), std::max(240, area.height() * 3 / 4));
  sub->resize(size);
  sub->move(CascadePosition(*mainFrame->MdiArea(), *sub, size));
  return sub;
}

void CMDIChildWnd::PlaceView(CView* view)
{
  SubWindow()->setWidget(view->GetSafeHwnd());
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
  ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
  MDIActivate();
}

void CMDIChildWnd::OnUpdateFrameTitle()
{
  CFrameWnd::OnUpdateFrameTitle();
  if (CMDIFrameWnd* frame = GetMDIFrame())
    frame->OnUpdateFrameTitle();
}

void CMDIChildWnd::MDIActivate()
{
  CMDIFrameWnd* frame = GetMDIFrame();
  if (frame && frame->MdiArea() && SubWindow())
    frame->MdiArea()->setActiveSubWindow(SubWindow());
}

} // namespace fw
