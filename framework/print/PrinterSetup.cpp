#include "framework/print/PrinterSetup.h"

#include "framework/print/CPrintInfo.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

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
  QPrintDialog dialog(m_pPrinter.get(), parent);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setMinMax(int(info.GetMinPage()), int(info.GetMaxPage()));
  if (dialog.exec() != QDialog::Accepted)
    return false;
  if (dialog.printRange() == QAbstractPrintDialog::PageRange)
    info.SetPageRange(unsigned(dialog.fromPage()), unsigned(dialog.toPage()));
  return true;
}

bool PrinterSetup::DoSetupDialog(QWidget* parent)
{
  // The print dialog without pages to choose, confirming a choice instead of printing.
  QPrintDialog dialog(m_pPrinter.get(), parent);
  dialog.setWindowTitle(QObject::tr("Print Setup"));
  dialog.setOptions(QAbstractPrintDialog::PrintToFile);
  for (auto* buttons : dialog.findChildren<QDialogButtonBox*>())
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
      ok->setText(QObject::tr("OK"));
  return dialog.exec() == QDialog::Accepted;
}

} // namespace fw
