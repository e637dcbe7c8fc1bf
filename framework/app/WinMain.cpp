#include "framework/app/CCommandLineInfo.h"
#include "framework/app/CWinApp.h"
#include "framework/app/DisplayConnection.h"
#include "framework/app/FontConfiguration.h"
#include "framework/core/FileNames.h"
#include "framework/core/Resources.h"
#include "framework/core/StandardIds.h"
#include "framework/print/PrinterSetup.h"
#include "framework/vtk/RenderSurface.h"
#include "framework/window/CWaitCursor.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace fw {
namespace {

QStringList programArguments(int argc, char** argv)
{
  QStringList args;
  for (int i = 1; i < argc; ++i)
    args.append(QFile::decodeName(argv[i]));
  return args;
}

QStringList absolutePaths(const QStringList& paths)
{
  QStringList result;
  for (const QString& p : paths)
    result.append(QFileInfo(p).absoluteFilePath());
  return result;
}

// Requests that are answered without a window; the exit status, or -1 to go on starting.
int answerWithoutWindow(const CCommandLineInfo& request, const QString& program)
{
  switch (request.m_nShellCommand) {
  case CCommandLineInfo::ShowHelp:
    std::fputs(qPrintable(CCommandLineInfo::UsageText(program)), stdout);
    return 0;
  case CCommandLineInfo::ShowVersion:
    std::printf("%s %s\n", qPrintable(LoadStringOrEmpty(str::AppTitle)), Resources().version.productVersion);
    return 0;
  case CCommandLineInfo::BadUsage:
    std::fprintf(stderr, "%s: %s\n%s", qPrintable(program), qPrintable(request.m_strError),
                 qPrintable(CCommandLineInfo::UsageText(program)));
    return 2;
  default:
    break;
  }
  return -1;
}

// A print request ends the program from its start-up: well when the file was printed.
int StatusAfterStartEnded(CWinApp& app, const CCommandLineInfo& request)
{
  const bool printRequest =
    request.m_nShellCommand == CCommandLineInfo::FilePrint || request.m_nShellCommand == CCommandLineInfo::FilePrintTo;
  return printRequest && app.GetPrinterSetup().JobsPrinted() > 0 ? 0 : 1;
}

} // namespace

int AfxWinMain(int argc, char** argv)
{
  CWinApp* app = AfxGetApp();
  if (!app)
    return 1;
  // Before any file name is decoded: names that are not UTF-8 must come through unchanged.
  UseByteExactFileNames();
  CCommandLineInfo request;
  request.ParseArgs(programArguments(argc, argv));
  const QString program = QFileInfo(QFile::decodeName(argv[0])).fileName();
  if (const int status = answerWithoutWindow(request, program); status >= 0)
    return status;
  if (request.m_bHandOver && app->HandOverToRunningInstance(absolutePaths(request.m_files)))
    return 0;

  PrepareRenderSurfaceFormat();
  LoadFontConfiguration();
  // Icons on a screen of higher pixel density take their images made for it.
  QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
  const std::unique_ptr<QApplication> qapp = MakeApplicationOrEnd(argc, argv, program);
  app->m_pszAppName = LoadStringOrEmpty(str::AppTitle);
  QApplication::setApplicationName(app->m_pszAppName);
  QApplication::setApplicationVersion(QString::fromUtf8(Resources().version.productVersion));
  QApplication::setQuitOnLastWindowClosed(false); // the main frame ends the loop when it is destroyed

  // The start is a wait of its own: what waits for the waits to end (the profile's and the
  // desktop's files) is written once the start and the first file's picture are done.
  const bool started = [&] {
    const CWaitCursor starting;
    return app->InitInstance();
  }();
  const int status = started ? app->Run() : (app->ExitInstance(), StatusAfterStartEnded(*app, request));
  app->CleanUpInstance();
  return status;
}

} // namespace fw
