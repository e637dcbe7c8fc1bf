/*
 * Builds the main window's bars and docking, and carries out the customize, window list and look
 * commands. The constructor reads the saved look into theApp.m_nAppLook, OnCreate applies it
 * before it creates the bars, and OnApplicationLook replaces it and has it written back. User
 * toolbars get their customize button in two places: LoadFrame covers those present after loading,
 * OnToolbarCreateNew those it creates itself.
 */
#include "frame/CMainFrame.h"

#include "app/COrvexApp.h"
#include "frame/ApplicationLooks.h"
#include "framework/core/CCmdUI.h"
#include "framework/core/Resources.h"
#include "framework/core/StandardIds.h"
#include "framework/customize/CustomizeDialog.h"
#include "framework/customize/CustomizeMode.h"
#include "framework/docking/DockingMode.h"
#include "framework/menus/MenuPersonalization.h"
#include "framework/menus/PersonalizedMenu.h"
#include "framework/window/CWaitCursor.h"
#include "framework/window/DockSides.h"
#include "res/OrvexResources.h"
#include "res/resource.h"

#include <QScopeGuard>
#include <QToolBar>

FW_IMPLEMENT_DYNAMIC(CMainFrame, fw::CMDIFrameWndEx)

// clang-format off
FW_BEGIN_MESSAGE_MAP(CMainFrame, fw::CMDIFrameWndEx)
  fw::OnCommand(ID_WINDOW_MANAGER, &CMainFrame::OnWindowManager),
  fw::OnCommand(ID_VIEW_CUSTOMIZE, &CMainFrame::OnViewCustomize),
  fw::OnCommandRange(kFirstLook, kLastLook, &CMainFrame::OnApplicationLook),
  fw::OnUpdateCommandRange(kFirstLook, kLastLook, &CMainFrame::OnUpdateApplicationLook),
FW_END_MESSAGE_MAP()
// clang-format on

namespace {

// The status bar's panes, left to right: the message pane, then the lock keys.
const unsigned indicators[] = {
  ID_SEPARATOR,
  ID_INDICATOR_CAPS,
  ID_INDICATOR_NUM,
  ID_INDICATOR_SCRL,
};

// Both ends of the number range count, hence the + 1.
constexpr int kMaxUserToolbars = ID_VIEW_USER_TOOLBAR10 - ID_VIEW_USER_TOOLBAR1 + 1;

// The styles of the frame's bars, each checked against the number it has always had.
constexpr unsigned kShownChild = fw::WS_CHILD | fw::WS_VISIBLE;
constexpr unsigned kMenuBarStyle = kShownChild | fw::CBRS_TOP | fw::CBRS_GRIPPER | fw::CBRS_HIDE_INPLACE;
static_assert(kMenuBarStyle == 0x50402808);
constexpr unsigned kMenuBarPaneStyle = fw::CBRS_SIZE_DYNAMIC | fw::CBRS_TOOLTIPS | fw::CBRS_FLYBY;
static_assert(kMenuBarPaneStyle == 0x34);
constexpr unsigned kToolBarStyle =
  kShownChild | fw::CBRS_TOP | fw::CBRS_GRIPPER | fw::CBRS_TOOLTIPS | fw::CBRS_FLYBY | fw::CBRS_SIZE_DYNAMIC;
static_assert(kToolBarStyle == 0x50402834);
static_assert(fw::TBSTYLE_FLAT == 0x0800);
constexpr unsigned kStatusBarStyle = kShownChild | fw::CBRS_BOTTOM;
static_assert(kStatusBarStyle == 0x50008200);
// The customization dialog offers the menu shadow, text label and menu animation options, no Help.
constexpr unsigned kCustomizeOptions = fw::CustomizeDialog::MenuShadows | fw::CustomizeDialog::TextLabels |
                                       fw::CustomizeDialog::MenuAnimations | fw::CustomizeDialog::NoHelp;
static_assert(kCustomizeOptions == 0xF);
// The profile entry of the current look, directly under the application's key.
const QString kLookEntry = QStringLiteral("ApplicationLook");

} // namespace

// The look must be known before OnCreate, which applies it. Without a saved entry it is the VS
// 2005 look.
CMainFrame::CMainFrame()
{
  theApp.m_nAppLook = std::uint32_t(theApp.GetProfileInt(QString(), kLookEntry, ID_VIEW_APPLOOK_VS_2005));
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::PreCreateWindow(fw::CREATESTRUCT& cs)
{
  return fw::CMDIFrameWndEx::PreCreateWindow(cs);
}

bool CMainFrame::LoadFrame(unsigned nIDResource, unsigned style, fw::CWnd* parent, fw::CCreateContext* context)
{
  if (!fw::CMDIFrameWndEx::LoadFrame(nIDResource, style, parent, context))
    return false;
  const QString customize = fw::LoadStringOrEmpty(IDS_TOOLBAR_CUSTOMIZE);
  // Slots without a toolbar give null and are passed over.
  for (int i = 0; i < kMaxUserToolbars; ++i)
    if (fw::ToolBar* userToolbar = GetUserToolbarByIndex(i))
      userToolbar->EnableCustomizeButton(true, ID_VIEW_CUSTOMIZE, customize, true);
  return true;
}

// Returns -1 as soon as a bar cannot be created, which tells the framework to give up the window.
// The bars are created first, then made dockable, then docked.
int CMainFrame::OnCreate(fw::CREATESTRUCT* cs)
{
  if (fw::CMDIFrameWndEx::OnCreate(cs) == -1)
    return -1;
  // Goes through the command handler, so the start-up look also gets the redraw and the deferred
  // profile write.
  OnApplicationLook(theApp.m_nAppLook);

  if (!m_wndMenuBar.Create(this, kMenuBarStyle, fw::ctrl::MenuBar))
    return -1;
  m_wndMenuBar.SetPaneStyle(m_wndMenuBar.GetPaneStyle() | kMenuBarPaneStyle);
  fw::PersonalizedMenu::SetForceMenuFocus(false);

  if (!m_wndToolBar.CreateEx(this, fw::TBSTYLE_FLAT, kToolBarStyle, QMargins(1, 1, 1, 1), ID_VIEW_TOOLBAR))
    return -1;
  if (!m_wndToolBar.LoadToolBar(theApp.m_bHiColorIcons ? IDR_MAINFRAME_256 : IDR_MAINFRAME))
    return -1;
  m_wndToolBar.Bar()->setWindowTitle(fw::LoadStringOrEmpty(IDS_TOOLBAR_STANDARD));
  m_wndToolBar.EnableCustomizeButton(true, ID_VIEW_CUSTOMIZE, fw::LoadStringOrEmpty(IDS_TOOLBAR_CUSTOMIZE), true);
  InitUserToolbars(QString(), ID_VIEW_USER_TOOLBAR1, ID_VIEW_USER_TOOLBAR10);

  if (!m_wndStatusBar.Create(this, kStatusBarStyle, ID_VIEW_STATUS_BAR))
    return -1;
  // The count comes from the array, so a new pane needs only a new entry there.
  m_wndStatusBar.SetIndicators(indicators, int(std::size(indicators)));

  m_wndMenuBar.EnableDocking(fw::kAlignAny);
  m_wndToolBar.EnableDocking(fw::kAlignAny);
  // The bars and the frame are each made to accept docking before DockPane is called.
  EnableDocking(fw::kAlignAny);
  DockPane(&m_wndMenuBar);
  DockPane(&m_wndToolBar);
  // Set here whatever the look, including those whose table entry leaves smart docking off.
  SetDockingMode(unsigned(fw::DockingMode::Smart));
  EnableAutoHideBars(fw::kAlignAny);

  EnableWindowsDialog(ID_WINDOW_MANAGER, IDS_WINDOWS_MANAGER, true, false);
  EnablePaneMenu(true, ID_VIEW_CUSTOMIZE, fw::LoadStringOrEmpty(IDS_TOOLBAR_CUSTOMIZE), ID_VIEW_TOOLBAR, false, false);
  fw::CustomizeMode::EnableQuickCustomization(true);
  // Images are registered only when none are yet. A file that cannot be loaded is no failure: the
  // window opens without them. The path is relative to the working directory.
  if (!fw::UserImages::IsRegistered() && m_UserImages.Load(QStringLiteral("./UserImages.bmp"), 819200)) {
    m_UserImages.SetImageSize(QSize(16, 16));
    fw::UserImages::Register(&m_UserImages);
  }
  fw::MenuPersonalization::Instance().SetBasicCommands(res::basicCommands, fw::AfxGetApp());
  return 0;
}

fw::ToolBar* CMainFrame::OnToolbarCreateNew(const QString& name)
{
  fw::ToolBar* bar = fw::CMDIFrameWndEx::OnToolbarCreateNew(name);
  if (!bar)
    return nullptr;
  bar->EnableCustomizeButton(true, ID_VIEW_CUSTOMIZE, fw::LoadStringOrEmpty(IDS_TOOLBAR_CUSTOMIZE), true);
  return bar;
}

void CMainFrame::OnViewCustomize()
{
  // The dialog frees itself when it closes; the frame keeps no pointer to it.
  auto* dialog = new fw::CustomizeDialog(*this, true, kCustomizeOptions);
  dialog->EnableUserDefinedToolbars();
  dialog->Create();
}

void CMainFrame::OnWindowManager()
{
  ShowWindowsDialog();
}

void CMainFrame::OnApplicationLook(unsigned id)
{
  theApp.BeginWaitCursor();
  // Ends the wait on every way out of the function, so that each begin has its end.
  const auto endWait = qScopeGuard([] { theApp.EndWaitCursor(); });
  // Stored before the deferred write below is queued. That write reads this member when it runs,
  // not the id given here, so after several quick changes the latest look is what gets saved.
  theApp.m_nAppLook = id;
  SelectApplicationLook(id);
  // The new look concerns the frame and its children alike, so the whole window is redrawn at once
  // rather than at the next paint.
  RedrawWindow(nullptr, nullptr,
               fw::RDW_INVALIDATE | fw::RDW_ERASE | fw::RDW_ALLCHILDREN | fw::RDW_UPDATENOW | fw::RDW_FRAME);
  // Written when the wait ends; at start, once the first file's picture is on the screen.
  fw::CWaitCursor::AfterWaits([] { theApp.WriteProfileInt(QString(), kLookEntry, int(theApp.m_nAppLook)); });
}

void CMainFrame::OnUpdateApplicationLook(fw::CCmdUI* pCmdUI)
{
  // The handler serves the whole range of look commands; only the one whose number equals the
  // current look gets the mark.
  pCmdUI->SetRadio(theApp.m_nAppLook == pCmdUI->m_nID);
}
