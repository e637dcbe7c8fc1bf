#pragma once
// What documents, their templates and views ask of the program that holds them: the main window,
// which their frames and file dialogs belong to; the recent-file list, which a file joins once a
// document is named after it; and the printer setup of their print runs. The application object
// hands itself to its document manager as the host; a template has it from the manager it is
// added to, a document from its template and a view from its document.
#include <QString>

namespace fw {

class CWnd;
class PrinterSetup;

class DocumentHost {
public:
  // Null until the main window is made, and once it is gone.
  virtual CWnd* GetMainWnd() const = 0;
  virtual void AddToRecentFileList(const QString& path) = 0;
  virtual PrinterSetup& GetPrinterSetup() = 0;

protected:
  ~DocumentHost() = default;
};

} // namespace fw
