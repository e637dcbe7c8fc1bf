#include "framework/frames/CMDIFrameWndEx.h"

#include "framework/app/CWinAppEx.h"

namespace fw {

FW_IMPLEMENT_DYNAMIC(CMDIFrameWndEx, CMDIFrameWnd)

bool CMDIFrameWndEx::LoadFrame(unsigned nIDResource, unsigned style, CWnd* parent, CCreateContext* context)
{
  if (!CMDIFrameWnd::LoadFrame(nIDResource, style, parent, context))
    return false;
  if (auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp()))
    app->LoadState(this);
  return true;
}

void CMDIFrameWndEx::OnClose()
{
  auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp());
  if (app && app->m_pMainWnd == this)
    app->SaveState(this);
  CMDIFrameWnd::OnClose();
}

} // namespace fw
