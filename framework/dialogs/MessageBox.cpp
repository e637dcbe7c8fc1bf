/*
 * Puts a message to the user by the first of three ways that applies: an OK message goes into a
 * living MessageBatch, otherwise a living ConsoleMessages sends it to standard error with a
 * default answer, otherwise a modal box asks. The low four bits of the type choose the buttons and
 * the next four the icon, so each switch masks out its own part.
 */
#include "framework/dialogs/MessageBox.h"

#include "framework/core/ProgramPath.h"
#include "framework/core/Resources.h"
#include "framework/dialogs/DialogOwner.h"
#include "framework/dialogs/MessageBatch.h"
#include "framework/window/CWaitCursor.h"
#include "framework/window/CWnd.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace fw {
namespace {

// A count rather than a flag, so that nested ConsoleMessages objects keep the console mode until
// the last one ends.
int g_consoleMessages = 0;

int answerOnConsole(const QString& text, unsigned type)
{
  WriteMessageToConsole(text);
  switch (type & 0xF) {
  case MB_OKCANCEL:
    return IDCANCEL;
  case MB_YESNO:
    return IDNO;
  default:
    return IDOK;
  }
}

QMessageBox::Icon iconFor(unsigned type)
{
  switch (type & 0xF0) {
  case MB_ICONERROR:
    return QMessageBox::Critical;
  case MB_ICONQUESTION:
    return QMessageBox::Question;
  case MB_ICONINFORMATION:
    return QMessageBox::Information;
  default:
    return QMessageBox::Warning; // also the default of an OK box without an icon of its own
  }
}

} // namespace

void WriteMessageToConsole(const QString& text)
{
  const QString program = QFileInfo(ProgramFilePath()).fileName();
  // Line breaks become blanks so that one message stays one line of output.
  const QString line = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
  std::fprintf(stderr, "%s: %s\n", qPrintable(program), qPrintable(line));
}

ConsoleMessages::ConsoleMessages()
{
  ++g_consoleMessages;
}

ConsoleMessages::~ConsoleMessages()
{
  --g_consoleMessages;
}

int AfxMessageBox(const QString& text, unsigned type)
{
  // Tested before the console mode, so a batch gathers there too and its joined text is printed
  // once. Only plain OK messages qualify, since their answer is known without asking.
  if ((type & 0xF) == MB_OK && MessageBatch::Gather(text))
    return IDOK;
  if (g_consoleMessages > 0)
    return answerOnConsole(text, type);
  const DialogOwner* owner = DialogOwner::Current();
  const CWnd* main = owner ? owner->GetMainWnd() : nullptr;
  // A main window that is missing, not yet created or hidden is no parent; the box then opens
  // without one.
  QWidget* parent = main && main->GetSafeHwnd() && main->GetSafeHwnd()->isVisible() ? main->GetSafeHwnd() : nullptr;
  QMessageBox box(iconFor(type), owner ? owner->GetAppTitle() : QString(), text, QMessageBox::NoButton, parent);
  switch (type & 0xF) {
  case MB_OKCANCEL:
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    break;
  case MB_YESNO:
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    break;
  default:
    box.setStandardButtons(QMessageBox::Ok);
    break;
  }
  const CWaitCursor::Pause answering; // the user is asked, not kept waiting
  switch (box.exec()) {
  case QMessageBox::Cancel:
    return IDCANCEL;
  case QMessageBox::Yes:
    return IDYES;
  case QMessageBox::No:
    return IDNO;
  default:
    return IDOK;
  }
}

// Returns 0 when the string does not exist, which differs from every real answer, as those start
// at 1.
int AfxMessageBox(unsigned stringId, unsigned type)
{
  const auto text = LoadResourceString(stringId);
  return text ? AfxMessageBox(*text, type) : 0;
}

} // namespace fw
