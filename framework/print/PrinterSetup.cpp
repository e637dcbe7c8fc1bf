#include "framework/print/PrinterSetup.h"

#include "framework/print/CPrintInfo.h"
#include "framework/print/PrintSetupDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace fw {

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
  if (dialog.exec() != QDialog::Accepted) {
    if (renamed)
      m_pPrinter->setOutputFileName(lastFile);
    return false;
  }
  if (dialog.printRange() == QAbstractPrintDialog::PageRange)
    info.SetPageRange(unsigned(dialog.fromPage()), unsigned(dialog.toPage()));
  return true;
}

bool PrinterSetup::DoSetupDialog(QWidget* parent)
{
  return RunPrintSetupDialog(*m_pPrinter, parent);
}

} // namespace fw
