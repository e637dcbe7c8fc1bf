#pragma once
// What the command line asks for. Forms:
//   orvex                          nothing to open (read as "new document", which start-up turns off)
//   orvex FILE...                  open the files in this process
//   orvex --shell-open FILE...     the desktop's way in: hand the files to a running Orvex, or open them
//   orvex --print FILE             print FILE on the default printer, then end
//   orvex --print-to PRINTER FILE  print FILE on PRINTER (a path ending in .pdf writes a PDF), then end
//   orvex -h | --help, orvex --version
#include <QString>
#include <QStringList>

namespace fw {

class CCommandLineInfo {
public:
  enum ShellCommand {
    FileNothing = -1,
    FileNew = 0,
    FileOpen,
    FilePrint,
    FilePrintTo,
    ShowHelp,
    ShowVersion,
    BadUsage,
  };

  // Fills the record from the program's arguments (without the program name).
  void ParseArgs(const QStringList& args);

  ShellCommand m_nShellCommand = FileNew;
  QString m_strFileName; // the first file named
  QStringList m_files;   // every file named, in order
  QString m_strPrinterName;
  bool m_bHandOver = false; // --shell-open: a running instance should open the files
  QString m_strError;       // with BadUsage: what was wrong

  static QString UsageText(const QString& programName);
};

} // namespace fw
