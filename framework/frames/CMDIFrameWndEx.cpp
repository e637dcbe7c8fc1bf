/*
 * Adds docking, a menu that lists the bars, user-made toolbars and a saved workspace to the MDI
 * frame. OnCreate makes the DockingManager that DockBar and the docking state calls use, so they
 * need a created frame. LoadFrame and OnClose hand the frame to the host, which loads and saves
 * its workspace. User toolbars sit in slots sized by InitUserToolbars, where the first id plus the
 * slot's index is the control id; LoadUserToolbars must come after it, since without slots it
 * skips each entry.
 */
#include "framework/frames/CMDIFrameWndEx.h"

#include "framework/core/TestSeams.h"
#include "framework/docking/DockingManager.h"
#include "framework/docking/DockingMode.h"
#include "framework/frames/FrameHost.h"
#include "framework/frames/PaneMenu.h"
#include "framework/toolbars/ToolBar.h"

#include <QMainWindow>
#include <QSettings>
#include <QToolBar>

namespace fw {
namespace {

const QString kUserToolbars = QStringLiteral("Workspace/UserToolbars");
const QString kDockingState = QStringLiteral("Workspace/MainFrameDocking");

} // namespace

FW_IMPLEMENT_DYNAMIC(CMDIFrameWndEx, CMDIFrameWnd)

CMDIFrameWndEx::CMDIFrameWndEx() = default;
// Defined here, where DockingManager and PaneMenu are complete types, as their unique_ptr members
// require. Members go in reverse order of declaration: the user toolbars first, the docking
// manager last.
CMDIFrameWndEx::~CMDIFrameWndEx() = default;

int CMDIFrameWndEx::OnCreate(CREATESTRUCT* cs)
{
  if (seams::Fails(seams::Seam::FrameCreate) || CMDIFrameWnd::OnCreate(cs) == -1)
    return -1;
  m_pDocking = std::make_unique<DockingManager>(MainWindow());
  return 0;
}

bool CMDIFrameWndEx::EnableDocking(unsigned mask)
{
  m_pDocking->EnableDocking(mask);
  return true;
}

bool CMDIFrameWndEx::DockBar(QToolBar* bar, unsigned alignment)
{
  m_pDocking->SetPaneAlignment(bar, alignment);
  return m_pDocking->DockPane(bar, alignment);
}

void CMDIFrameWndEx::SetDockingMode(unsigned mode)
{
  fw::SetDockingMode(DockingMode(mode));
}

bool CMDIFrameWndEx::EnableAutoHideBars(unsigned mask)
{
  m_pDocking->EnableAutoHide(mask);
  return true;
}

void CMDIFrameWndEx::SaveDockingState(QSettings& settings) const
{
  settings.setValue(kDockingState, m_pDocking->SaveState());
}

void CMDIFrameWndEx::LoadDockingState(const QSettings& settings)
{
  m_pDocking->RestoreState(settings.value(kDockingState).toByteArray());
}

bool CMDIFrameWndEx::LoadFrame(unsigned nIDResource, unsigned style, CWnd* parent, CCreateContext* context)
{
  if (!CMDIFrameWnd::LoadFrame(nIDResource, style, parent, context))
    return false;
  if (FrameHost* host = FrameHost::Current())
    host->LoadState(this);
  return true;
}

void CMDIFrameWndEx::OnClose()
{
  FrameHost* host = FrameHost::Current();
  // Only the main window saves here, so closing another such frame does not overwrite its
  // workspace.
  if (host && host->GetMainWnd() == this)
    host->SaveState(this);
  CMDIFrameWnd::OnClose();
}

bool CMDIFrameWndEx::EnablePaneMenu(bool enable, unsigned customizeCmd, const QString& customizeLabel,
                                    unsigned viewToolbarsEntryId, bool contextMenuToolbarsOnly,
                                    bool viewMenuToolbarsOnly)
{
  // Disabling drops the list; the settings below are still stored but go unread, since
  // CreateBarContextMenu and PrepareMenu test m_pPaneMenu first.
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

bool CMDIFrameWndEx::InitUserToolbars(const QString&, unsigned firstId, unsigned lastId)
{
  // Refused once slots exist, since toolbars may already hold ids counted from the earlier first
  // id. Ids 100 to 109 give ten slots.
  if (lastId < firstId || !m_userToolbars.empty())
    return false;
  m_nFirstUserToolbarId = firstId;
  m_userToolbars.resize(lastId - firstId + 1);
  return true;
}

ToolBar* CMDIFrameWndEx::GetUserToolbarByIndex(int index) const
{
  return index >= 0 && size_t(index) < m_userToolbars.size() ? m_userToolbars[size_t(index)].get() : nullptr;
}

ToolBar* CMDIFrameWndEx::MakeUserToolbar(int index, const QString& name)
{
  auto bar = std::make_unique<ToolBar>();
  // On failure the unique_ptr deletes the bar and the slot stays free. Both callers pass the index
  // of an empty slot; the assignment below would delete a toolbar already there.
  if (!bar->CreateEx(this, 0x0800, 0x50402834, QMargins(1, 1, 1, 1), m_nFirstUserToolbarId + unsigned(index)))
    return nullptr;
  bar->SetUserDefined(true);
  bar->Bar()->setWindowTitle(name);
  DockBar(bar->Bar(), bar->GetEnabledAlignment());
  m_userToolbars[size_t(index)] = std::move(bar);
  return m_userToolbars[size_t(index)].get();
}

ToolBar* CMDIFrameWndEx::OnToolbarCreateNew(const QString& name)
{
  for (size_t i = 0; i < m_userToolbars.size(); ++i)
    if (!m_userToolbars[i])
      return MakeUserToolbar(int(i), name);
  return nullptr;
}

bool CMDIFrameWndEx::DeleteToolBar(ToolBar* bar)
{
  for (std::unique_ptr<ToolBar>& slot : m_userToolbars)
    if (slot.get() == bar) {
      // Deletes the ToolBar, so bar dangles afterwards; OnToolbarCreateNew can then give its id to
      // a new one.
      slot.reset();
      return true;
    }
  return false;
}

void CMDIFrameWndEx::LoadUserToolbars(const QSettings& settings)
{
  for (const QString& entry : settings.value(kUserToolbars).toStringList()) {
    bool ok = false;
    const unsigned id = entry.toUInt(&ok);
    const int index = int(id - m_nFirstUserToolbarId);
    // With first id 100, entry 103 goes to slot 3, while 98 wraps in the subtraction and is
    // stopped by the id test. A repeated id whose slot is filled is skipped.
    if (!ok || id < m_nFirstUserToolbarId || size_t(index) >= m_userToolbars.size() || m_userToolbars[size_t(index)])
      continue; // a damaged entry costs only itself
    const QString title = settings.value(QStringLiteral("Workspace/Toolbar-%1/Title").arg(id)).toString();
    MakeUserToolbar(index, title);
  }
}

void CMDIFrameWndEx::SaveUserToolbars(QSettings& settings) const
{
  QStringList ids;
  for (const std::unique_ptr<ToolBar>& bar : m_userToolbars)
    if (bar)
      ids << QString::number(bar->GetDlgCtrlID());
  // Written even when the list is empty, so that toolbars deleted since the last save do not
  // return.
  settings.setValue(kUserToolbars, ids);
}

} // namespace fw
