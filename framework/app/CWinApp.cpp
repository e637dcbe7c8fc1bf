/*
 * Runs the application from start-up to exit and passes its requests on to the document manager,
 * the profile, the recent-file list, the printer setup and the shell channel. The constructor
 * makes the object reachable through AfxGetApp and as the current dialog owner and frame host. Run
 * then serves shell requests, enters Qt's loop and ends with ExitInstance, while
 * OnMainWndDestroyed is what normally stops that loop. Profile, recent list, printer setup and
 * shell channel are made on demand, so their users check for null or create them first. The
 * document manager exists from construction on and is used unchecked.
 */
#include "framework/app/CWinApp.h"

#include "framework/app/CCommandLineInfo.h"
#include "framework/app/CRecentFileList.h"
#include "framework/app/CommandLinePrint.h"
#include "framework/app/ShellOpenChannel.h"
#include "framework/app/ShellRegistration.h"
#include "framework/core/ProgramPath.h"
#include "framework/core/Resources.h"
#include "framework/core/StandardIds.h"
#include "framework/dialogs/MessageBatch.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/docview/CDocManager.h"
#include "framework/docview/CDocTemplate.h"
#include "framework/frames/CFrameWnd.h"
#include "framework/print/PrinterSetup.h"
#include "framework/profile/Profile.h"
#include "framework/vtk/MessageOutputWindow.h"
#include "framework/window/CWaitCursor.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace fw {
namespace {

// The application constructed last. Null before the first constructor and again once that object
// is destroyed, so AfxGetMainWnd tests it before reading the window.
CWinApp* g_app = nullptr;

} // namespace

// clang-format off
FW_BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
  OnCommand(cmd::AppExit, &ThisClass::OnAppExit),
  OnCommandRange(cmd::FileMruFirst, cmd::FileMruLast, &ThisClass::OnOpenRecentFile),
  OnUpdateCommandRange(cmd::FileMruFirst, cmd::FileMruLast, &ThisClass::OnUpdateRecentFileMenu),
FW_END_MESSAGE_MAP()
// clang-format on

CWinApp* AfxGetApp()
{
  return g_app;
}

CWnd* AfxGetMainWnd()
{
  return g_app ? g_app->m_pMainWnd : nullptr;
}

// Base-class and member set-up only stores the pointer to this object in the document manager; the
// three registrations below replace whichever application was current before.
CWinApp::CWinApp() : m_pDocManager(std::make_unique<CDocManager>(this))
{
  g_app = this;
  DialogOwner::SetCurrent(this);
  FrameHost::SetCurrent(this);
}

CWinApp::~CWinApp()
{
  // An application that a later one has replaced must not clear its successor's registrations.
  if (g_app != this)
    return;
  g_app = nullptr;
  DialogOwner::SetCurrent(nullptr);
  FrameHost::SetCurrent(nullptr);
}

bool CWinApp::InitInstance()
{
  // VTK reports its errors (a bitmap it cannot read, say) to the user through the output window.
  MessageOutputWindow::Install();
  return true;
}

// A non-zero loop status wins over ExitInstance's result: loop 0 and exit 3 give 3, loop 2 and
// exit 3 give 2. ExitInstance runs in both cases.
int CWinApp::Run()
{
  ServeShellOpenRequests();
  // Said once the main window is up, so that the message has its owner.
  if (m_pProfile && !m_pProfile->NotSavedMessage().isEmpty())
    QTimer::singleShot(0, [text = m_pProfile->NotSavedMessage()] { AfxMessageBox(text, MB_OK | MB_ICONWARNING); });
  // Set only around exec, since EndMessageLoop quits only while this flag is true.
  m_bInMessageLoop = true;
  const int status = QApplication::exec();
  m_bInMessageLoop = false;
  const int exitStatus = ExitInstance();
  return status != 0 ? status : exitStatus;
}

// The pointer is cleared before the loop is told to end, so code that runs after it finds no main
// window instead of a destroyed one.
void CWinApp::OnMainWndDestroyed()
{
  m_pMainWnd = nullptr;
  EndMessageLoop();
}

void CWinApp::EndMessageLoop()
{
  // Quitting outside the loop would make every later modal loop return at once.
  if (m_bInMessageLoop)
    QCoreApplication::quit();
}

int CWinApp::ExitInstance()
{
  return 0;
}

// Documents are closed while their main window still exists, then the window goes, then the
// services.
void CWinApp::CleanUpInstance()
{
  if (m_pMainWnd) {
    CloseAllDocuments();
    // A local copy, because OnMainWndDestroyed sets the member to null and the pointer may still
    // be needed for the delete.
    CWnd* main = m_pMainWnd;
    if (!main->DestroyWindow())
      delete main; // a frame whose window was never made
    m_pMainWnd = nullptr;
  }
  m_pShellOpen.reset();
  m_pPrinterSetup.reset();
  // A fresh, empty manager rather than null, as the methods here call it without a check.
  m_pDocManager = std::make_unique<CDocManager>(this);
}

// Dropping the profile makes the next GetProfile build one for the new key. Set the key before
// LoadStdProfileSettings, whose list keeps a reference to the profile.
void CWinApp::SetRegistryKey(const QString& key)
{
  m_pszRegistryKey = key;
  m_pProfile.reset();
}

// Made on first use, and null as long as no registry key is set. The application name is read at
// that moment, so it must be set earlier.
Profile* CWinApp::GetProfile()
{
  if (!m_pProfile && !m_pszRegistryKey.isEmpty()) {
    m_pProfile = std::make_unique<Profile>(m_pszRegistryKey, m_pszAppName);
    if (!m_pProfile->NotSavedMessage().isEmpty())
      WriteMessageToConsole(m_pProfile->NotSavedMessage()); // also where no window shows it (printing)
  }
  return m_pProfile.get();
}

// Without a profile, or with a count of zero or less, no list is made and the recent-file methods
// do nothing.
void CWinApp::LoadStdProfileSettings(int maxRecentFiles)
{
  Profile* profile = GetProfile();
  if (!profile || maxRecentFiles <= 0)
    return;
  m_pRecentFileList = std::make_unique<CRecentFileList>(*profile, maxRecentFiles);
  m_pRecentFileList->ReadList();
}

int CWinApp::GetProfileInt(const QString& section, const QString& entry, int defaultValue)
{
  Profile* profile = GetProfile();
  return profile ? profile->GetInt(section, entry, defaultValue) : defaultValue;
}

// False also when there is no profile to write to.
bool CWinApp::WriteProfileInt(const QString& section, const QString& entry, int value)
{
  Profile* profile = GetProfile();
  return profile && profile->WriteInt(section, entry, value);
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
  m_pDocManager->AddDocTemplate(docTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const QString& path)
{
  return m_pDocManager->OpenDocumentFile(path);
}

void CWinApp::AddToRecentFileList(const QString& path)
{
  if (m_pRecentFileList)
    m_pRecentFileList->Add(path);
}

QStringList CWinApp::GetRecentFileNames(const QString& currentDir) const
{
  QStringList names;
  // The null test sits in the loop condition, so a missing list gives an empty result.
  for (int i = 0; m_pRecentFileList && i < m_pRecentFileList->Count(); ++i)
    names.append(m_pRecentFileList->GetDisplayName(i, currentDir));
  return names;
}

void CWinApp::CloseAllDocuments()
{
  m_pDocManager->CloseAllDocuments();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
  QStringList args = QCoreApplication::arguments();
  // Qt puts the program's own name first; only what follows it is parsed.
  if (!args.isEmpty())
    args.removeFirst();
  info.ParseArgs(args);
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
  switch (info.m_nShellCommand) {
  case CCommandLineInfo::FileNothing:
    return true;
  case CCommandLineInfo::FileNew:
    OnFileNew();
    return m_pMainWnd != nullptr;
  case CCommandLineInfo::FileOpen: {
    // What cannot be opened is told once; the start goes on when anything opened.
    MessageBatch failures;
    bool any = false;
    // The call stands left of the ||, so every file is tried even after one has opened. With the
    // second of three failing, any ends true.
    for (const QString& path : info.m_files)
      any = OpenDocumentFile(path) != nullptr || any;
    if (any)
      failures.ShowLater();
    return any;
  }
  case CCommandLineInfo::FilePrint:
  case CCommandLineInfo::FilePrintTo:
    PrintFromCommandLine(*this, info);
    return false; // the program ends once the file is printed
  default:
    return false;
  }
}

void CWinApp::EnableShellOpen()
{
  if (!m_pShellOpen)
    m_pShellOpen = std::make_unique<ShellOpenChannel>();
  // The channel is also the connection's context object, so the connection goes when the channel
  // does.
  QObject::connect(m_pShellOpen.get(), &ShellOpenChannel::openRequested, m_pShellOpen.get(),
                   [this](const QStringList& paths) { OnShellOpen(paths); });
  m_pShellOpen->Listen();
}

void CWinApp::ServeShellOpenRequests()
{
  if (m_pShellOpen)
    m_pShellOpen->Serve();
}

bool CWinApp::HandOverToRunningInstance(const QStringList& paths)
{
  // The channel is kept even when nothing was handed over; EnableShellOpen then goes on with this
  // one instead of making another.
  m_pShellOpen = std::make_unique<ShellOpenChannel>();
  return m_pShellOpen->HandOverOrClaim(paths) == ShellOpenChannel::StartRole::HandedOver;
}

void CWinApp::OnShellOpen(const QStringList& paths)
{
  if (m_pMainWnd && m_pMainWnd->GetSafeHwnd()) {
    m_pMainWnd->GetSafeHwnd()->raise();
    m_pMainWnd->GetSafeHwnd()->activateWindow();
  }
  // Lives until the function returns, so it spans the opening of all paths.
  const MessageBatch failures;
  for (const QString& path : paths)
    OpenDocumentFile(path);
}

void CWinApp::RegisterShellFileTypes(bool withPrintCommands)
{
  // The registration is made and written once the start's waits are over, after the first file's
  // picture is on the screen: the desktop reads it later anyway, looking the type up reads the MIME
  // database, and a busy disk takes its time over the files. The application outlives its waits.
  CWaitCursor::AfterWaits([this, withPrintCommands] {
    // Templates and main window are looked up when this runs, not when it was queued. Only the
    // first template is registered.
    const auto& templates = m_pDocManager->Templates();
    if (templates.empty())
      return;
    ShellRegistrationInfo info =
      DocumentTypeRegistration(m_pszAppName, *templates.front(), ProgramFilePath(), withPrintCommands);
    // The main window's icon, as its files: where they must go to the user's theme, they are copied.
    if (const auto* frame = dynamic_cast<const CFrameWnd*>(m_pMainWnd))
      if (const IconResource* group = FindIcon(frame->GetResourceId()))
        for (const char* image : group->images)
          info.iconFiles.append(QString::fromUtf8(image));
    // The call below needs its fw:: prefix, since the plain name would find this member function.
    if (!info.mimeTypes.isEmpty())
      fw::RegisterShellFileTypes(info);
  });
}

PrinterSetup& CWinApp::GetPrinterSetup()
{
  if (!m_pPrinterSetup)
    m_pPrinterSetup = std::make_unique<PrinterSetup>();
  return *m_pPrinterSetup;
}

void CWinApp::BeginWaitCursor()
{
  CWaitCursor::Begin();
}

void CWinApp::EndWaitCursor()
{
  CWaitCursor::End();
}

void CWinApp::OnFileNew()
{
  m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
  m_pDocManager->OnFileOpen();
}

// Closing the window, unlike quitting the loop, lets its close event be refused. The loop ends
// later, through OnMainWndDestroyed.
void CWinApp::OnAppExit()
{
  if (m_pMainWnd && m_pMainWnd->GetSafeHwnd())
    m_pMainWnd->GetSafeHwnd()->close();
}

void CWinApp::OnFilePrintSetup()
{
  QWidget* owner = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
  GetPrinterSetup().DoSetupDialog(owner);
}

void CWinApp::OnOpenRecentFile(unsigned id)
{
  if (!m_pRecentFileList)
    return;
  // The menu ids run in step with the list: FileMruFirst + 2 is index 2, the third entry. An index
  // past the end gives an empty path, and nothing is opened.
  const int index = int(id - cmd::FileMruFirst);
  const QString path = (*m_pRecentFileList)[index];
  // An entry that fails to open leaves the list.
  if (!path.isEmpty() && !OpenDocumentFile(path))
    m_pRecentFileList->Remove(index);
}

// With two entries, FileMruFirst and the id after it are enabled and the rest disabled; without a
// list all are.
void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
  const int index = int(pCmdUI->m_nID - cmd::FileMruFirst);
  pCmdUI->Enable(m_pRecentFileList && index < m_pRecentFileList->Count());
}

} // namespace fw
