#include "framework/print/PrintJob.h"

#include "framework/dialogs/MessageBox.h"
#include "framework/docview/CDocument.h"
#include "framework/docview/CView.h"
#include "framework/print/CPrintInfo.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>

namespace fw {
namespace {

QString printerDescription(const QPrinter& printer)
{
  return printer.outputFormat() == QPrinter::PdfFormat ? QDir::toNativeSeparators(printer.outputFileName())
                                                       : printer.printerName();
}

} // namespace

void PrintPages(CView& view, CDC& dc, CPrintInfo& info)
{
  for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= info.GetToPage(); ++info.m_nCurPage) {
    info.m_bContinuePrinting = true;
    view.OnPrepareDC(&dc, &info);
    if (!info.m_bContinuePrinting)
      break;
    if (info.m_nCurPage > info.GetFromPage())
      info.m_pPrinter->newPage();
    view.OnPrint(&dc, &info);
  }
}

bool RunPrintJob(CView& view, CPrintInfo& info)
{
  if (!view.OnPreparePrinting(&info) || !info.m_pPrinter)
    return false;
  QPrinter& printer = *info.m_pPrinter;
  if (const CDocument* doc = view.GetDocument())
    printer.setDocName(doc->GetTitle());
  QPainter painter;
  CDC dc(&painter, &printer, true);
  view.OnBeginPrinting(&dc, &info);
  bool printed = painter.begin(&printer);
  if (printed) {
    PrintPages(view, dc, info);
    printed = painter.end();
  }
  view.OnEndPrinting(&dc, &info);
  if (!printed)
    AfxMessageBox(QStringLiteral("The document could not be printed on \"%1\".").arg(printerDescription(printer)),
                  MB_OK | MB_ICONERROR);
  return printed;
}

} // namespace fw
