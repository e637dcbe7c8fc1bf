#pragma once
// Registers the document type with the desktop: a desktop entry in the user's XDG data directory
// that opens files through --shell-open (and prints them through --print), and the program added
// as a handler of the type's MIME types in the user's mimeapps.list. A default application the
// user chose is never replaced, and files are only rewritten when their content would change.
// A program that is not installed (run from its build tree) puts its icon into the user's own
// icon theme, so that the entry's icon name finds it as the installed icon is found.
#include <QString>
#include <QStringList>

namespace fw {

class CDocTemplate;

struct ShellRegistrationInfo {
  QString desktopId; // "orvex.desktop"
  QString name;      // the application's title
  QString comment;
  QString executable;         // absolute path of the program
  QString icon;               // icon name in the icon theme
  QStringList mimeTypes;      // e.g. image/bmp, image/x-bmp
  bool withPrintCommands;     // adds the print action
  QStringList iconFiles = {}; // the icon's images, one size each, for the user's theme when no data directory has it
};

// The registration of a document type: the entry is named after the program and opens, prints
// and shows the type as its document string describes it. The start-up and the install step both
// build their entry from this, so the two never differ.
ShellRegistrationInfo DocumentTypeRegistration(const QString& appName, const CDocTemplate& docTemplate,
                                               const QString& executable, bool withPrintCommands);

// Writes or refreshes both files, and the icon where needed; false when one could not be written.
bool RegisterShellFileTypes(const ShellRegistrationInfo& info);

// The desktop entry's text, and an Exec-line argument quoted as the desktop entry format asks.
QString DesktopEntryText(const ShellRegistrationInfo& info);
QString QuoteExecArgument(const QString& arg);
// mimeapps.list content with desktopId added under [Added Associations] for each type.
QString AddMimeAssociations(const QString& mimeapps, const QString& desktopId, const QStringList& mimeTypes);

} // namespace fw
