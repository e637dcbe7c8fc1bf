/*
 * Turns the argument list into one command with its files, and builds the help text. ParseArgs
 * first collects options and file names in a single pass, then checks the combination, since
 * options may stand before or after the files. Errors end up as BadUsage with a text in
 * m_strError, so the command must be looked at before the files are used.
 */
#include "framework/app/CCommandLineInfo.h"

namespace fw {

void CCommandLineInfo::ParseArgs(const QStringList& args)
{
  *this = CCommandLineInfo{};
  QStringList positional;
  bool optionsEnded = false;
  const auto fail = [this](const QString& why) {
    m_nShellCommand = BadUsage;
    m_strError = why;
  };

  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // A lone "-" counts as a file name, and so does everything after "--".
    if (optionsEnded || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
      positional.append(a);
    } else if (a == QLatin1String("--")) {
      optionsEnded = true;
    } else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
      m_nShellCommand = ShowHelp;
      // Stops at once, so wrong arguments further on are not reported and no files are recorded.
      return;
    } else if (a == QLatin1String("--version")) {
      m_nShellCommand = ShowVersion;
      return;
    } else if (a == QLatin1String("--shell-open")) {
      m_bHandOver = true;
    } else if (a == QLatin1String("--print")) {
      m_nShellCommand = FilePrint;
    } else if (a == QLatin1String("--print-to")) {
      if (i + 1 >= args.size())
        return fail(QStringLiteral("--print-to needs a printer and a file"));
      m_nShellCommand = FilePrintTo;
      // The next argument is taken whatever it looks like, even with a leading '-', and the loop
      // goes on after it.
      m_strPrinterName = args[++i];
    } else {
      return fail(QStringLiteral("unknown option %1").arg(a));
    }
  }

  m_files = positional;
  m_strFileName = positional.value(0);
  const bool printing = m_nShellCommand == FilePrint || m_nShellCommand == FilePrintTo;
  if (printing && m_bHandOver)
    return fail(QStringLiteral("--shell-open cannot be combined with printing"));
  if (printing && positional.size() != 1)
    return fail(QStringLiteral("printing takes exactly one file"));
  if (m_bHandOver && positional.isEmpty())
    return fail(QStringLiteral("--shell-open needs at least one file"));
  // Without printing, the files alone decide, also with --shell-open: none gives FileNew, one or
  // more FileOpen.
  if (!printing)
    m_nShellCommand = positional.isEmpty() ? FileNew : FileOpen;
}

QString CCommandLineInfo::UsageText(const QString& programName)
{
  const struct {
    const char* form;
    const char* meaning;
  } rows[] = {
    {"[FILE...]", "open bitmap files, each in a window of its own"},
    {"--shell-open FILE...", "open the files in the running instance, or start one"},
    {"--print FILE", "print FILE on the default printer and exit"},
    {"--print-to PRINTER FILE", "print FILE on PRINTER and exit; a PRINTER ending in .pdf"},
    {nullptr, "is a PDF file to write"},
    {"-h, --help", "show this help and exit"},
    {"--version", "show the version and exit"},
  };
  QString text = QStringLiteral("Usage:\n");
  // The longest form has 23 characters plus the space before it, so 26 leaves two to spare.
  const int width = programName.size() + 26;
  for (const auto& row : rows) {
    // The row without a form continues the meaning above it beside an empty left column.
    const QString form = row.form ? programName + QLatin1Char(' ') + QString::fromLatin1(row.form) : QString();
    text += QStringLiteral("  ") + form.leftJustified(width) + QStringLiteral("  ") + QString::fromLatin1(row.meaning) +
            QLatin1Char('\n');
  }
  return text + QStringLiteral("Put -- before a file name that starts with '-'.\n");
}

} // namespace fw
