#pragma once
// The application object: one per program, made at static initialisation. The framework's entry
// point runs InitInstance and, when it succeeds, the message loop until the main window closes.
#include "framework/core/CCmdTarget.h"
#include "framework/dialogs/DialogOwner.h"
#include "framework/docview/DocumentHost.h"
#include "framework/frames/FrameHost.h"
#include "framework/frames/FramePersonalization.h"

#include <QString>
#include <memory>

namespace fw {

class CCommandLineInfo;
class CDocManager;
class CDocTemplate;
class CDocument;
class CRecentFileList;
class CWnd;
class PrinterSetup;
class Profile;
class ShellOpenChannel;

// It is the owner of the profile and of the dialogs, the host of the documents and of the frames.
class CWinApp : public CCmdTarget,
                public FramePersonalization,
                public DialogOwner,
                public DocumentHost,
                public FrameHost {
  FW_DECLARE_MESSAGE_MAP()
public:
  CWinApp();
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual bool InitInstance();
  // Runs the message loop; its result is the program's exit status.
  virtual int Run();
  virtual int ExitInstance();
  // The main window is gone: the message loop ends, when it runs.
  void EndMessageLoop();
  // What start-up made and the message loop left: the main window, documents, templates.
  void CleanUpInstance();

  void SetRegistryKey(const QString& key);
  // Opens the profile and fills a recent-file list of maxRecentFiles entries from it.
  void LoadStdProfileSettings(int maxRecentFiles);
  Profile* GetProfile() override;
  int GetProfileInt(const QString& section, const QString& entry, int defaultValue);
  bool WriteProfileInt(const QString& section, const QString& entry, int value);

  void AddDocTemplate(CDocTemplate* docTemplate); // the framework owns it from here
  CDocManager* GetDocManager() const override { return m_pDocManager.get(); }
  CDocument* OpenDocumentFile(const QString& path) override;
  void AddToRecentFileList(const QString& path) override;
  void CloseAllDocuments() override;
  QStringList GetRecentFileNames(const QString& currentDir) const override;

  void ParseCommandLine(CCommandLineInfo& info);
  // Carries out the command line's request; false when it could not be done. Of several files,
  // those that open are shown and the others told in one message; false when none opens.
  bool ProcessShellCommand(CCommandLineInfo& info);
  // Lets the shell's open requests reach this instance, unless another one serves them.
  void EnableShellOpen();
  // Carries out the shell's open requests from here on; Run calls it as the message loop starts.
  // Requests that come earlier wait, so that a start that fails takes none it cannot carry out.
  void ServeShellOpenRequests();
  // For a start that the shell asked to open paths (before the application's window system is
  // up): hands them to the running instance; true when it took them. Otherwise this start serves
  // the later requests when nobody else does.
  bool HandOverToRunningInstance(const QStringList& paths);
  void RegisterShellFileTypes(bool withPrintCommands);

  // The printer and options of the print runs to come; made on first use.
  PrinterSetup& GetPrinterSetup() override;

  CWnd* GetMainWnd() const override { return m_pMainWnd; }
  QString GetAppTitle() const override { return m_pszAppName; }
  CCmdTarget* GetCommandTarget() override { return this; }
  void OnMainWndDestroyed() override;
  // The extended application has the user's keys, tooltip settings, context menus and a
  // workspace; this one none of them.
  KeyboardManager* GetKeyboardManager() const override { return nullptr; }
  TooltipManager* GetTooltipManager() const override { return nullptr; }
  ContextMenuManager* GetContextMenuManager() const override { return nullptr; }
  FramePersonalization& GetPersonalization() override { return *this; }
  void LoadState(CFrameWnd*) override {}
  void SaveState(CFrameWnd*) override {}

  void BeginWaitCursor();
  void EndWaitCursor();

  // The framework's application handlers.
  void OnFileNew();
  void OnFileOpen();
  void OnAppExit();
  void OnFilePrintSetup();
  void OnOpenRecentFile(unsigned id);
  void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

  QString m_pszAppName;     // the application's title string
  QString m_pszRegistryKey; // empty until SetRegistryKey
  CWnd* m_pMainWnd = nullptr;
  int m_nCmdShow = 1; // the show state the process was started with
  std::unique_ptr<CRecentFileList> m_pRecentFileList;

private:
  bool m_bInMessageLoop = false;
  std::unique_ptr<Profile> m_pProfile;
  std::unique_ptr<CDocManager> m_pDocManager;
  std::unique_ptr<ShellOpenChannel> m_pShellOpen;
  void OnShellOpen(const QStringList& paths);
  std::unique_ptr<PrinterSetup> m_pPrinterSetup;
};

CWinApp* AfxGetApp();
// The application's main window, or null.
CWnd* AfxGetMainWnd();

// The framework's entry point: answers the requests that need no window (help, version, handing
// files to a running instance), makes the QApplication and runs the application object.
int AfxWinMain(int argc, char** argv);

} // namespace fw
