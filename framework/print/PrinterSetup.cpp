#include "framework/print/PrinterSetup.h"

#include "framework/print/CPrintInfo.h"
#include "framework/print/PrintSetupDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <algorithm>

namespace fw {
namespace {

// Puts back the paper and orientation of layout, where the printer has that paper.
void KeepPaper(QPrinter& printer, const QPageLayout& layout)
{
  QPageSize size = layout.pageSize();
  const QPrinterInfo info(printer);
  if (!info.isNull()) {
    const QList<QPageSize> sizes = info.supportedPageSizes();
    const auto same = std::find_if(sizes.begin(), sizes.end(), [&size](const QPageSize& offered) {
      return offered.isEquivalentTo(size) || (size.id() != QPageSize::Custom && offered.id() == size.id());
    });
    if (same == sizes.end())
      return;
    size = *same;
  }
  printer.setPageSize(size);
  printer.setPageOrientation(layout.orientation());
}

} // namespace

PrinterSetup::PrinterSetup() : m_pPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

PrinterSetup::~PrinterSetup() = default;

bool PrinterSetup::HasPrinter() const
{
  if (m_pPrinter->outputFormat() == QPrinter::PdfFormat)
    return !m_pPrinter->outputFileName().isEmpty();
  return !m_pPrinter->printerName().isEmpty() && !QPrinterInfo::printerInfo(m_pPrinter->printerName()).isNull();
}

bool PrinterSetup::SelectPrinter(const QString& name)
{
  if (name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
    m_pPrinter->setOutputFormat(QPrinter::PdfFormat);
    m_pPrinter->setOutputFileName(QFileInfo(name).absoluteFilePath());
    return true;
  }
  const QPrinterInfo printer = QPrinterInfo::printerInfo(name);
  if (printer.isNull())
    return false;
  m_pPrinter->setOutputFileName(QString());
  m_pPrinter->setOutputFormat(QPrinter::NativeFormat);
  m_pPrinter->setPrinterName(printer.printerName());
  return true;
}

bool PrinterSetup::SelectDefaultPrinter()
{
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  return !printer.isNull() && SelectPrinter(printer.printerName());
}

bool PrinterSetup::DoPrintDialog(CPrintInfo& info, QWidget* parent)
{
  // A PDF file is offered under the document's name (the job's), never over another document's
  // file: in the folder of the last one, or where the dialog puts one.
  const QString lastFile = m_pPrinter->outputFileName();
  const bool renamed =
    m_pPrinter->outputFormat() == QPrinter::PdfFormat && !lastFile.isEmpty() && !m_pPrinter->docName().isEmpty();
  if (renamed)
    m_pPrinter->setOutputFileName(
      QFileInfo(lastFile).dir().filePath(QFileInfo(m_pPrinter->docName()).completeBaseName() + QLatin1String(".pdf")));
  QPrintDialog dialog(m_pPrinter.get(), parent);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setMinMax(int(info.GetMinPage()), int(info.GetMaxPage()));
  // Qt's dialog takes the paper from its Properties even when nobody opened them, and they start
  // on a CUPS queue's default size, not on the size chosen in print setup: unless the user chose
  // paper there, the paper chosen before stays.
  const QPageLayout chosenPaper = m_pPrinter->pageLayout();
  bool paperAsked = false;
  if (auto* properties = dialog.findChild<QPushButton*>(QStringLiteral("properties")))
    QObject::connect(properties, &QPushButton::clicked, &dialog, [&paperAsked] { paperAsked = true; });
  if (dialog.exec() != QDialog::Accepted) {
    if (renamed)
      m_pPrinter->setOutputFileName(lastFile);
    return false;
  }
  if (!paperAsked)
    KeepPaper(*m_pPrinter, chosenPaper);
  if (dialog.printRange() == QAbstractPrintDialog::PageRange)
    info.SetPageRange(unsigned(dialog.fromPage()), unsigned(dialog.toPage()));
  return true;
}

bool PrinterSetup::DoSetupDialog(QWidget* parent)
{
  return RunPrintSetupDialog(*m_pPrinter, parent);
}

} // namespace fw
