/*
 * Turns Qt's print dialog into a setup dialog by hiding parts found by object name or caption and
 * inserting paper and orientation groups. The groups follow the printer selected in the dialog:
 * each change of its name refills the size list. Nothing chosen in them touches the QPrinter until
 * the dialog is accepted; then the list's current size and the checked orientation are written to
 * it.
 */
#include "framework/print/PrintSetupDialog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>

namespace fw {
namespace {

// The sizes the printer named in the print dialog takes; a PDF file takes every standard size.
QList<QPageSize> PageSizesOf(const QString& printerName)
{
  const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
  if (!info.isNull())
    return info.supportedPageSizes();
  QList<QPageSize> sizes;
  // Custom lies within the range of ids but has no dimensions of its own, so it is passed over.
  for (int id = QPageSize::A4; id <= QPageSize::LastPageSize; ++id)
    if (id != QPageSize::Custom)
      sizes.append(QPageSize(QPageSize::PageSizeId(id)));
  return sizes;
}

// The Paper and Orientation groups under the print dialog's printer.
class PaperChoice {
public:
  PaperChoice(QPrintDialog& dialog, const QPrinter& printer);
  void ApplyTo(QPrinter& printer) const;

private:
  void FillSizes(const QString& printerName);

  QComboBox* m_pSize = nullptr;
  QRadioButton* m_pPortrait = nullptr;
  QRadioButton* m_pLandscape = nullptr;
  // The size last picked by the user, at first the printer's own. A refill reads it without
  // changing it: with A3 picked, a printer lacking A3 shows another size, and going back shows A3
  // again.
  QPageSize m_chosen;
};

// The dialog owns the widgets through their parents; this object only points at them. The
// connections capture its address, so it must stay in place while the dialog runs.
PaperChoice::PaperChoice(QPrintDialog& dialog, const QPrinter& printer) : m_chosen(printer.pageLayout().pageSize())
{
  auto* paper = new QGroupBox(QStringLiteral("Paper"), &dialog);
  paper->setObjectName(QStringLiteral("paper"));
  m_pSize = new QComboBox(paper);
  m_pSize->setObjectName(QStringLiteral("paperSize"));
  auto* paperForm = new QFormLayout(paper);
  paperForm->addRow(QStringLiteral("&Size:"), m_pSize);

  auto* orientation = new QGroupBox(QStringLiteral("Orientation"), &dialog);
  orientation->setObjectName(QStringLiteral("orientation"));
  m_pPortrait = new QRadioButton(QStringLiteral("P&ortrait"), orientation);
  m_pPortrait->setObjectName(QStringLiteral("portrait"));
  m_pLandscape = new QRadioButton(QStringLiteral("L&andscape"), orientation);
  m_pLandscape->setObjectName(QStringLiteral("landscape"));
  (printer.pageLayout().orientation() == QPageLayout::Landscape ? m_pLandscape : m_pPortrait)->setChecked(true);
  auto* turns = new QVBoxLayout(orientation);
  turns->addWidget(m_pPortrait);
  turns->addWidget(m_pLandscape);

  // Below the printer, where the run's own options would have been.
  auto* row = new QHBoxLayout;
  row->addWidget(paper, 1);
  row->addWidget(orientation);
  if (auto* layout = qobject_cast<QBoxLayout*>(dialog.layout())) {
    QWidget* printerPart = dialog.findChild<QWidget*>(QStringLiteral("QPrintWidget"));
    // Without that widget in the layout the index is -1, and the row goes in at 0, the top.
    const int at = printerPart ? layout->indexOf(printerPart) : -1;
    layout->insertLayout(at + 1, row);
  }

  QComboBox* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
  FillSizes(printers ? printers->currentText() : printer.printerName());
  if (printers)
    QObject::connect(printers, &QComboBox::currentTextChanged, m_pSize,
                     [this](const QString& name) { FillSizes(name); });
  // Qt emits activated for a user's pick only, not for setCurrentIndex, so a refill cannot
  // overwrite the choice.
  QObject::connect(m_pSize, QOverload<int>::of(&QComboBox::activated), m_pSize,
                   [this](int index) { m_chosen = m_pSize->itemData(index).value<QPageSize>(); });
}

void PaperChoice::FillSizes(const QString& printerName)
{
  // The size chosen stays chosen where the new printer has it, or one of the same dimensions.
  const QSignalBlocker quiet(m_pSize);
  m_pSize->clear();
  int chosen = -1;
  int same = -1;
  for (const QPageSize& size : PageSizesOf(printerName)) {
    // The count before the item is added is the index it will get: a match on the third size gives
    // 2.
    if (chosen < 0 && size == m_chosen)
      chosen = m_pSize->count();
    if (same < 0 && size.isEquivalentTo(m_chosen))
      same = m_pSize->count();
    m_pSize->addItem(size.name(), QVariant::fromValue(size));
  }
  if (chosen < 0)
    chosen = same;
  // Last resort is the printer's default size, or the first entry where findText returns -1.
  if (chosen < 0)
    chosen = std::max(0, m_pSize->findText(QPrinterInfo::printerInfo(printerName).defaultPageSize().name()));
  m_pSize->setCurrentIndex(chosen);
}

void PaperChoice::ApplyTo(QPrinter& printer) const
{
  // An empty list has no current index, and the printer then keeps its paper.
  if (m_pSize->currentIndex() >= 0)
    printer.setPageSize(m_pSize->currentData().value<QPageSize>());
  printer.setPageOrientation(m_pLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

} // namespace

bool RunPrintSetupDialog(QPrinter& printer, QWidget* parent)
{
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Print Setup"));
  // Replaces the whole option set, so page ranges and the like are off and only printing to a file
  // remains.
  dialog.setOptions(QAbstractPrintDialog::PrintToFile);
  // What belongs to one run (pages, copies, colour, sides) is the print dialog's, and the
  // printer's Properties would choose the paper a second time.
  for (const char* name : {"QPrintSettingsOutput", "properties"})
    if (auto* part = dialog.findChild<QWidget*>(QLatin1String(name)))
      part->setVisible(false);
  for (auto* buttons : dialog.findChildren<QDialogButtonBox*>())
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
      ok->setText(QStringLiteral("OK"));
  for (auto* button : dialog.findChildren<QPushButton*>())
    if (button->text().contains(QLatin1String("Options")))
      button->setVisible(false);
  const PaperChoice paper(dialog, printer);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  // Has to follow exec: on OK the print dialog sets the paper from its own Properties, even
  // unopened, and would overwrite this choice.
  paper.ApplyTo(printer);
  return true;
}

} // namespace fw
