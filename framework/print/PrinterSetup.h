#pragma once
// The application's current printer and its options, which every print run and preview uses
// until print setup or a command-line request chooses another. A printer is a CUPS queue, or a
// PDF file to write. The application owns the object.
#include <QString>
#include <memory>

class QPrinter;
class QWidget;

namespace fw {

class CPrintInfo;

class PrinterSetup {
public:
  PrinterSetup();
  ~PrinterSetup();
  PrinterSetup(const PrinterSetup&) = delete;
  PrinterSetup& operator=(const PrinterSetup&) = delete;

  QPrinter& Printer() const { return *m_pPrinter; }
  // Whether a print run has somewhere to go: a PDF file, or a printer the system knows.
  bool HasPrinter() const;

  // A name that ends in ".pdf" is a PDF file to write (relative to the working directory), any
  // other the name of a printer; false, with the printer unchanged, when no printer has the name.
  bool SelectPrinter(const QString& name);
  // The system's default printer; false when there is none.
  bool SelectDefaultPrinter();

  // The print dialog for a run: printer, options and pages; false when the user cancels. A PDF
  // file is offered under the name of the printer's document.
  bool DoPrintDialog(CPrintInfo& info, QWidget* parent);
  // The print setup dialog: printer, paper and orientation for the runs to come; false when
  // cancelled.
  bool DoSetupDialog(QWidget* parent);

  // Counts the jobs that reached their printer, so that a caller can tell a job was printed.
  void JobPrinted() { ++m_nJobsPrinted; }
  int JobsPrinted() const { return m_nJobsPrinted; }

private:
  std::unique_ptr<QPrinter> m_pPrinter;
  int m_nJobsPrinted = 0;
};

} // namespace fw
