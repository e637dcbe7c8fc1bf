#include "framework/app/CWinAppEx.h"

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
  // The shortcut customization that reads this arrives with the customization services.
  m_bKeyboardManager = true;
  return true;
}

bool CWinAppEx::InitTooltipManager()
{
  if (!m_pTooltipManager)
    m_pTooltipManager = std::make_unique<TooltipManager>();
  return true;
}

void CWinAppEx::LoadState(CFrameWnd*)
{
  PreLoadState();
}

} // namespace fw
