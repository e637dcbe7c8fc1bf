#pragma once
// The program as the desktop and the user start it: a viewer NAME-viewer with its launcher NAME
// beside it goes by the launcher (in the desktop entry, in messages); any other program by itself.
#include <QString>

namespace fw {

// Needs the QCoreApplication.
QString ProgramFilePath();

} // namespace fw
