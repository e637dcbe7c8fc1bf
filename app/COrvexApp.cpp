/*
 * Brings the application up in InitInstance: framework services first, then the document template
 * and the main frame, and last the command line, which may open a file. The steps whose result is
 * tested end the start with false when they fail. The message map sends the File commands to the
 * framework's own handlers and the About command to OnAppAbout.
 */
#include "app/COrvexApp.h"

#include "app/CAboutDlg.h"
#include "app/CChildFrame.h"
#include "docview/COrvexDoc.h"
#include "docview/COrvexView.h"
#include "frame/CMainFrame.h"
#include "framework/app/CCommandLineInfo.h"
#include "framework/app/PlatformServices.h"
#include "framework/core/Resources.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/docview/CDocTemplate.h"
#include "res/resource.h"

#include <vtkAutoInit.h>

// VTK's object factories come first: renderers, mappers and the interactor's default style
// exist only through them.
VTK_MODULE_INIT(vtkInteractionStyle)
VTK_MODULE_INIT(vtkRenderingFreeType)
VTK_MODULE_INIT(vtkRenderingOpenGL2)

COrvexApp theApp;

// clang-format off
FW_BEGIN_MESSAGE_MAP(COrvexApp, fw::CWinAppEx)
  fw::OnCommand(ID_APP_ABOUT, &COrvexApp::OnAppAbout),
  fw::OnCommand(ID_FILE_NEW, &fw::CWinApp::OnFileNew),
  fw::OnCommand(ID_FILE_OPEN, &fw::CWinApp::OnFileOpen),
  fw::OnCommand(ID_FILE_PRINT_SETUP, &fw::CWinApp::OnFilePrintSetup),
FW_END_MESSAGE_MAP()
// clang-format on

COrvexApp::COrvexApp() : fw::CWinAppEx(true)
{
  m_bHiColorIcons = true;
}

COrvexApp::~COrvexApp() = default;

bool COrvexApp::InitInstance()
{
  fw::INITCOMMONCONTROLSEX controls{8, fw::ICC_WIN95_CLASSES};
  fw::InitCommonControlsEx(&controls);

  fw::CWinAppEx::InitInstance();

  if (!fw::AfxOleInit()) {
    fw::AfxMessageBox(IDP_OLE_INIT_FAILED, fw::MB_OK);
    return false;
  }
  fw::AfxEnableControlContainer();

  // Comes before LoadStdProfileSettings, because the key decides where the profile is kept.
  SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
  LoadStdProfileSettings(4);

  InitContextMenuManager();
  InitKeyboardManager();
  InitTooltipManager();

  fw::CMFCToolTipInfo params;
  params.m_bVislManagerTheme = true;
  GetTooltipManager()->SetTooltipParams(fw::TooltipManager::kAllTypes, FW_RUNTIME_CLASS(fw::CMFCToolTipCtrl), &params);

  // The nothrow form yields null instead of throwing bad_alloc, which the test below relies on.
  auto* docTemplate = new (std::nothrow) fw::CMultiDocTemplate(
    IDR_ORVEXTYPE, FW_RUNTIME_CLASS(COrvexDoc), FW_RUNTIME_CLASS(CChildFrame), FW_RUNTIME_CLASS(COrvexView));
  if (!docTemplate)
    return false;
  AddDocTemplate(docTemplate);

  auto* mainFrame = new (std::nothrow) CMainFrame;
  if (!mainFrame)
    return false;
  if (!mainFrame->LoadFrame(IDR_MAINFRAME, fw::WS_OVERLAPPEDWINDOW | fw::FWS_ADDTOTITLE, nullptr, nullptr)) {
    delete mainFrame;
    return false;
  }
  // Set only once LoadFrame has succeeded, so m_pMainWnd never points at the frame deleted above.
  m_pMainWnd = mainFrame;

  mainFrame->DragAcceptFiles(true);
  EnableShellOpen();
  RegisterShellFileTypes(true);

  fw::CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  // A request for a new document becomes FileNothing, so such a start shows the empty frame; other
  // requests pass unchanged.
  if (cmdInfo.m_nShellCommand == fw::CCommandLineInfo::FileNew)
    cmdInfo.m_nShellCommand = fw::CCommandLineInfo::FileNothing;
  if (!ProcessShellCommand(cmdInfo))
    return false;

  // Shown after the shell command has run, so a file named on the command line is opened before
  // the frame appears.
  m_pMainWnd->ShowWindow(m_nCmdShow);
  m_pMainWnd->UpdateWindow();
  return true;
}

void COrvexApp::PreLoadState()
{
  // Uses the context menu manager, so InitContextMenuManager must have run before.
  const QString name = fw::LoadStringOrEmpty(IDS_EDIT_MENU);
  GetContextMenuManager()->AddMenu(name, IDR_POPUP_EDIT);
}

void COrvexApp::OnAppAbout()
{
  CAboutDlg aboutDlg;
  aboutDlg.DoModal();
}
