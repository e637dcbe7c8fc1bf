#include "frame/CMainFrame.h"

#include "app/COrvexApp.h"
#include "res/resource.h"

FW_IMPLEMENT_DYNAMIC(CMainFrame, fw::CMDIFrameWndEx)

CMainFrame::CMainFrame()
{
  theApp.m_nAppLook = std::uint32_t(theApp.GetProfileInt(QStringLiteral("Workspace"), QStringLiteral("ApplicationLook"),
                                                         ID_VIEW_APPLOOK_VS_2005));
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::PreCreateWindow(fw::CREATESTRUCT& cs)
{
  return fw::CMDIFrameWndEx::PreCreateWindow(cs);
}

bool CMainFrame::LoadFrame(unsigned nIDResource, unsigned style, fw::CWnd* parent, fw::CCreateContext* context)
{
  return fw::CMDIFrameWndEx::LoadFrame(nIDResource, style, parent, context);
}

int CMainFrame::OnCreate(fw::CREATESTRUCT* cs)
{
  if (fw::CMDIFrameWndEx::OnCreate(cs) == -1)
    return -1;
  return 0;
}
