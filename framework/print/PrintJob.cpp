#include "framework/print/PrintJob.h"

#include "framework/core/SafeFileWriter.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/print/CPrintInfo.h"
#include "framework/print/CupsAnswer.h"
#include "framework/print/PageSource.h"
#include "framework/window/CDC.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace fw {
namespace {

QString printerDescription(const QPrinter& printer)
{
  return printer.outputFormat() == QPrinter::PdfFormat ? QDir::toNativeSeparators(printer.outputFileName())
                                                       : printer.printerName();
}

// The view's begin hook, the pages drawn on device, the end hook; false when the painter failed.
bool DrawJob(PageSource& view, CPrintInfo& info, QPagedPaintDevice& device)
{
  QPainter painter;
  CDC dc(&painter, &device, true);
  view.OnBeginPrinting(&dc, &info);
  bool drawn = painter.begin(&device);
  if (drawn) {
    PrintPages(view, dc, info, device);
    drawn = painter.end();
  }
  view.OnEndPrinting(&dc, &info);
  return drawn;
}

// A PDF file is made whole in memory, then written beside its place and moved there (as a save
// is), so that a run that fails half way, on a full disk say, leaves the file that was there.
bool PrintToPdfFile(PageSource& view, CPrintInfo& info, QString* error)
{
  const QPrinter& printer = *info.m_pPrinter;
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  bool drawn = false;
  {
    QPdfWriter writer(&pdf);
    writer.setPdfVersion(printer.pdfVersion());
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());
    drawn = DrawJob(view, info, writer);
  }
  if (!drawn) {
    *error = QStringLiteral("the page could not be drawn");
    return false;
  }
  return WriteFileAtomically(printer.outputFileName(), pdf.data(), error);
}

// A job for a CUPS queue, checked with CUPS before and after Qt's engine hands it over.
bool PrintToCupsQueue(PageSource& view, CPrintInfo& info, QString* error)
{
  QPrinter& printer = *info.m_pPrinter;
  *error = CupsQueueRefusal(printer.printerName());
  if (!error->isEmpty())
    return false;
  if (!DrawJob(view, info, printer))
    return false;
  *error = LastCupsRefusal();
  return error->isEmpty();
}

} // namespace

void PrintPages(PageSource& view, CDC& dc, CPrintInfo& info, QPagedPaintDevice& device)
{
  for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= info.GetToPage(); ++info.m_nCurPage) {
    info.m_bContinuePrinting = true;
    view.OnPrepareDC(&dc, &info);
    if (!info.m_bContinuePrinting)
      break;
    if (info.m_nCurPage > info.GetFromPage())
      device.newPage();
    view.OnPrint(&dc, &info);
  }
}

bool RunPrintJob(PageSource& view, CPrintInfo& info)
{
  if (!view.OnPreparePrinting(&info) || !info.m_pPrinter)
    return false;
  QPrinter& printer = *info.m_pPrinter;
  QString error;
  const bool printed = printer.outputFormat() == QPrinter::PdfFormat ? PrintToPdfFile(view, info, &error)
                                                                     : PrintToCupsQueue(view, info, &error);
  if (!printed)
    AfxMessageBox(QStringLiteral("The document could not be printed on \"%1\"%2.")
                    .arg(printerDescription(printer), error.isEmpty() ? QString() : QStringLiteral(": ") + error),
                  MB_OK | MB_ICONERROR);
  return printed;
}

} // namespace fw
