/*
 * Adds the three user-interface managers, each null until its Init method runs, and carries an MDI
 * frame's state to and from the profile. LoadState and SaveState work on the same profile settings
 * and skip frames that are not MDI or a missing profile. Toolbars and docking state are handled
 * only for the extended MDI frame, workspace and customize options for both kinds.
 */
#include "framework/app/CWinAppEx.h"

#include "framework/customize/CustomizeOptions.h"
#include "framework/frames/CMDIFrameWndEx.h"
#include "framework/frames/WorkspaceState.h"
#include "framework/profile/Profile.h"

namespace fw {

CWinAppEx::CWinAppEx(bool resourceSmartUpdate) : m_bResourceSmartUpdate(resourceSmartUpdate) {}

// A second call keeps the existing manager, and with it pointers already handed out.
bool CWinAppEx::InitContextMenuManager()
{
  if (!m_pContextMenuManager)
    m_pContextMenuManager = std::make_unique<ContextMenuManager>();
  return true;
}

bool CWinAppEx::InitKeyboardManager()
{
  // Made afresh at every start, so that the keys saved in the profile are read again.
  m_pKeyboardManager = std::make_unique<KeyboardManager>(*this);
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
  // The hook runs before the checks, so it is called even for a frame or profile that restores
  // nothing.
  PreLoadState();
  auto* mdi = dynamic_cast<CMDIFrameWnd*>(frame);
  if (!mdi || !GetProfile())
    return;
  // User toolbars load before the workspace, and docking state after it.
  if (auto* ex = dynamic_cast<CMDIFrameWndEx*>(mdi))
    ex->LoadUserToolbars(GetProfile()->Settings());
  RestoreWorkspace(*mdi, *GetProfile(), m_bResourceSmartUpdate);
  if (auto* ex = dynamic_cast<CMDIFrameWndEx*>(mdi))
    ex->LoadDockingState(GetProfile()->Settings());
  CustomizeOptions::Load(GetProfile()->Settings(), *mdi);
}

// The counterpart of LoadState, with the same conditions: what one writes under them the other
// reads back at the next start.
void CWinAppEx::SaveState(CFrameWnd* frame)
{
  auto* mdi = dynamic_cast<CMDIFrameWnd*>(frame);
  if (!mdi || !GetProfile())
    return;
  if (auto* ex = dynamic_cast<CMDIFrameWndEx*>(mdi))
    ex->SaveUserToolbars(GetProfile()->Settings());
  CustomizeOptions::Save(GetProfile()->Settings());
  SaveWorkspace(*mdi, *GetProfile());
  if (auto* ex = dynamic_cast<CMDIFrameWndEx*>(mdi))
    ex->SaveDockingState(GetProfile()->Settings());
}

} // namespace fw
