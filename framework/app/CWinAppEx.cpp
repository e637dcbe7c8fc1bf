#include "framework/app/CWinAppEx.h"

#include "framework/frames/CMDIFrameWnd.h"
#include "framework/frames/WorkspaceState.h"

namespace fw {

CWinAppEx::CWinAppEx(bool resourceSmartUpdate) : m_bResourceSmartUpdate(resourceSmartUpdate) {}

bool CWinAppEx::InitContextMenuManager()
{
  if (!m_pContextMenuManager)
    m_pContextMenuManager = std::make_unique<ContextMenuManager>();
  return true;
}

bool CWinAppEx::InitKeyboardManager()
{
  // Shortcut keys are the frame's accelerator table; their customization has nothing to set up here.
  return true;
}

bool CWinAppEx::InitTooltipManager()
{
  if (!m_pTooltipManager)
    m_pTooltipManager = std::make_unique<TooltipManager>();
  return true;
}

void CWinAppEx::LoadState(CFrameWnd* frame)
{
  PreLoadState();
  auto* mdi = dynamic_cast<CMDIFrameWnd*>(frame);
  if (mdi && GetProfile())
    RestoreWorkspace(*mdi, *GetProfile());
}

void CWinAppEx::SaveState(CFrameWnd* frame)
{
  auto* mdi = dynamic_cast<CMDIFrameWnd*>(frame);
  if (mdi && GetProfile())
    SaveWorkspace(*mdi, *GetProfile());
}

} // namespace fw
