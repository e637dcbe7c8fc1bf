#pragma once
// The framework's message box: modal to the main window, titled with the application's title,
// with the default icon of its kind when the caller names none.
#include <QString>

namespace fw {

enum MessageBoxType : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNO = 0x4,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
};

enum MessageBoxResult { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

int AfxMessageBox(const QString& text, unsigned type = MB_OK);
// Shows the string with that number; nothing when there is none.
int AfxMessageBox(unsigned stringId, unsigned type);

// Writes the message to standard error as one line, after the program's name.
void WriteMessageToConsole(const QString& text);

// While one lives, messages go to standard error and take their default answer (OK, Cancel, No):
// a run from the command line that shows no window has nobody to answer a message box.
class ConsoleMessages {
public:
  ConsoleMessages();
  ~ConsoleMessages();
  ConsoleMessages(const ConsoleMessages&) = delete;
  ConsoleMessages& operator=(const ConsoleMessages&) = delete;
};

} // namespace fw
