#include "framework/frames/CMDIChildWnd.h"

#include "framework/docview/CView.h"
#include "framework/frames/CMDIFrameWnd.h"
#include "framework/frames/FrameWidgets.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>

namespace fw {

FW_IMPLEMENT_DYNAMIC(CMDIChildWnd, CFrameWnd)

ChildFrameWidget::ChildFrameWidget(CMDIChildWnd* owner) : m_owner(owner)
{
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void ChildFrameWidget::closeEvent(QCloseEvent* event)
{
  // The frame closes itself, from the event loop, once it knows what else goes with it.
  event->ignore();
  m_owner->PostClose();
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
  return dynamic_cast<CMDIFrameWnd*>(GetParent());
}

QMdiSubWindow* CMDIChildWnd::SubWindow() const
{
  return static_cast<QMdiSubWindow*>(GetSafeHwnd());
}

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
  sub->resize(std::max(320, area.width() * 3 / 4), std::max(240, area.height() * 3 / 4));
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

void CMDIChildWnd::MDIActivate()
{
  CMDIFrameWnd* frame = GetMDIFrame();
  if (frame && frame->MdiArea() && SubWindow())
    frame->MdiArea()->setActiveSubWindow(SubWindow());
}

} // namespace fw
