#include "framework/frames/CMDIFrameWndEx.h"

#include "framework/app/CWinAppEx.h"
#include "framework/core/TestSeams.h"
#include "framework/frames/PaneMenu.h"

namespace fw {

FW_IMPLEMENT_DYNAMIC(CMDIFrameWndEx, CMDIFrameWnd)

CMDIFrameWndEx::CMDIFrameWndEx() = default;
CMDIFrameWndEx::~CMDIFrameWndEx() = default;

int CMDIFrameWndEx::OnCreate(CREATESTRUCT* cs)
{
  if (seams::Fails(seams::Seam::FrameCreate))
    return -1;
  return CMDIFrameWnd::OnCreate(cs);
}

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

bool CMDIFrameWndEx::EnablePaneMenu(bool enable, unsigned customizeCmd, const QString& customizeLabel,
                                    unsigned viewToolbarsEntryId, bool contextMenuToolbarsOnly, bool viewMenuToolbarsOnly)
{
  m_pPaneMenu = enable ? std::make_unique<PaneMenu>(*this, customizeCmd, customizeLabel) : nullptr;
  m_nPaneMenuEntry = viewToolbarsEntryId;
  m_bContextMenuToolbarsOnly = contextMenuToolbarsOnly;
  m_bViewMenuToolbarsOnly = viewMenuToolbarsOnly;
  return true;
}

QMenu* CMDIFrameWndEx::CreateBarContextMenu()
{
  return m_pPaneMenu ? m_pPaneMenu->MakeContextMenu(m_bContextMenuToolbarsOnly) : nullptr;
}

void CMDIFrameWndEx::PrepareMenu(QMenu* menu)
{
  CMDIFrameWnd::PrepareMenu(menu);
  if (m_pPaneMenu && m_nPaneMenuEntry)
    m_pPaneMenu->ReplacePlaceholder(menu, m_nPaneMenuEntry, m_bViewMenuToolbarsOnly);
}

} // namespace fw
