#include "framework/app/CommandLinePrint.h"

#include "framework/app/CCommandLineInfo.h"
#include "framework/app/CWinApp.h"
#include "framework/core/StandardIds.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/docview/CDocument.h"
#include "framework/docview/CView.h"
#include "framework/print/PrinterSetup.h"
#include "framework/window/CWnd.h"

#include <QDir>
#include <QPrinterInfo>
#include <QWidget>

namespace fw {
namespace {

bool selectRequestedPrinter(PrinterSetup& printers, const CCommandLineInfo& info)
{
  if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo) {
    if (printers.SelectPrinter(info.m_strPrinterName))
      return true;
    AfxMessageBox(QStringLiteral("There is no printer named \"%1\". Name an installed printer, or a PDF file to "
                                 "write (a name ending in .pdf).")
                    .arg(info.m_strPrinterName),
                  MB_OK | MB_ICONERROR);
    return false;
  }
  if (printers.SelectDefaultPrinter())
    return true;
  AfxMessageBox(QPrinterInfo::availablePrinterNames().isEmpty()
                  ? QStringLiteral("No printer is installed. To print to a PDF file instead, use --print-to FILE.pdf.")
                  : QStringLiteral("No default printer is set. Name one with --print-to PRINTER FILE."),
                MB_OK | MB_ICONERROR);
  return false;
}

// The main window is never mapped, yet shown to Qt: hidden windows get no layout and no size
// events, and the view must have the size it has on screen, which is the size it prints at.
void showOffScreen(CWinApp& app)
{
  if (QWidget* window = app.m_pMainWnd ? app.m_pMainWnd->GetSafeHwnd() : nullptr) {
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->show();
  }
}

} // namespace

void PrintFromCommandLine(CWinApp& app, const CCommandLineInfo& info)
{
  const ConsoleMessages console;
  if (!selectRequestedPrinter(app.GetPrinterSetup(), info))
    return;
  showOffScreen(app);
  CDocument* doc = app.OpenDocumentFile(info.m_strFileName);
  if (!doc)
    return;
  // A page of the empty scene would pass for the picture: a file that cannot be read is not printed.
  // The reader has said why on VTK's output window already.
  if (!doc->GetReadFailure().isEmpty())
    AfxMessageBox(QStringLiteral("Nothing was printed from %1.").arg(QDir::toNativeSeparators(info.m_strFileName)),
                  MB_OK | MB_ICONERROR);
  else if (!doc->Views().empty())
    doc->Views().front()->OnCmdMsg(cmd::FilePrintDirect, nullptr);
  doc->OnCloseDocument();
}

} // namespace fw
