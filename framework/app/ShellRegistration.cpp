/*
 * Makes the application known to the user's desktop as a program for its document type.
 * DocumentTypeRegistration describes the program, and RegisterShellFileTypes then writes that
 * description out as a desktop entry, icons and MIME associations. The texts are composed by
 * DesktopEntryText and AddMimeAssociations, which touch no files. One id taken from the
 * executable's name ties the entry, the icon and the associations together. Files whose content
 * would stay the same are not rewritten, so registering again at a later start changes nothing.
 */
#include "framework/app/ShellRegistration.h"

#include "framework/docview/CDocTemplate.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

namespace fw {
namespace {

const QString kAddedSection = QStringLiteral("[Added Associations]");

bool writeIfChanged(const QString& path, const QByteArray& bytes)
{
  QFile existing(path);
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
    return true;
  QDir().mkpath(QFileInfo(path).absolutePath());
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves the old content in place. A directory that could not be made shows up here as a failed
  // open.
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The file's text, empty for a missing file; nothing when it exists but cannot be read, so that
// the user's associations are never overwritten blind.
std::optional<QString> readText(const QString& path)
{
  QFile file(path);
  if (!file.exists())
    return QString();
  if (!file.open(QIODevice::ReadOnly))
    return std::nullopt;
  return QString::fromUtf8(file.readAll());
}

// The type's MIME name and, when the database knows it, its "x-" alias (image/bmp, image/x-bmp).
QStringList mimeTypesForExtension(const QString& ext)
{
  // The extension carries its dot: ".bmp" is looked up as "file.bmp". Matching goes by name only,
  // so no such file has to exist.
  const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("file") + ext, QMimeDatabase::MatchExtension);
  // The default type stands for unknown content; registering it would offer the program for files
  // of no known kind.
  if (!type.isValid() || type.isDefault())
    return {};
  QStringList names{type.name()};
  const QString subtype = type.name().section(QLatin1Char('/'), 1);
  const QString xAlias = type.name().section(QLatin1Char('/'), 0, 0) + QStringLiteral("/x-") + subtype;
  if (type.aliases().contains(xAlias))
    names.append(xAlias);
  return names;
}

// Whether a data directory other than the user's own holds the named icon in the hicolor theme,
// where the install step puts it, or among the unthemed pixmaps.
bool iconInstalled(const QString& name)
{
  const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  for (const QString& dataDir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    // installUserIcon writes to this directory. If it counted, one size installed earlier would
    // pass for a full installation and the missing sizes would never be added.
    if (dataDir == userData)
      continue;
    const QDir theme(QDir(dataDir).filePath(QStringLiteral("icons/hicolor")));
    // Paths still without a suffix, such as icons/hicolor/48x48/apps/NAME; each is tried with the
    // three suffixes below.
    QStringList candidates;
    for (const QString& size : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      candidates << theme.filePath(size + QStringLiteral("/apps/") + name);
    candidates << QDir(dataDir).filePath(QStringLiteral("pixmaps/") + name);
    for (const QString& candidate : std::as_const(candidates))
      for (const char* suffix : {".png", ".svg", ".xpm"})
        if (QFileInfo::exists(candidate + QLatin1String(suffix)))
          return true;
  }
  return false;
}

// The image file as PNG: a PNG file as it is, anything else encoded, which costs a first start
// several milliseconds a size. Empty when it cannot be read.
QByteArray pngOf(QImageReader& reader)
{
  if (reader.format() == "png") {
    QFile file(reader.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  const QImage image = reader.read();
  QByteArray png;
  QBuffer buffer(&png);
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
    return {};
  return png;
}

// Each square image as NAME.png in its size's folder of the user's hicolor theme, the theme every
// desktop searches last; another theme's icon of the name still comes first. A size already there
// is kept.
bool installUserIcon(const QString& dataDir, const QString& name, const QStringList& images)
{
  bool written = true;
  for (const QString& image : images) {
    QImageReader reader(image);
    const QSize size = reader.size();
    const QString file =
      QDir(dataDir).filePath(QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size.width()).arg(name));
    // An unreadable image has an invalid size, which isEmpty catches before the path built from it
    // is used. Images skipped here do not make the result false.
    if (size.isEmpty() || size.width() != size.height() || QFileInfo::exists(file))
      continue;
    const QByteArray png = pngOf(reader);
    // The earlier result stands last in the condition, so one failed image does not keep the
    // following ones from being written.
    written = !png.isEmpty() && writeIfChanged(file, png) && written;
  }
  return written;
}

} // namespace

ShellRegistrationInfo DocumentTypeRegistration(const QString& appName, const CDocTemplate& docTemplate,
                                               const QString& executable, bool withPrintCommands)
{
  const QFileInfo program(executable);
  // Only the last suffix goes: /opt/My.App.bin gives "my.app", and so the entry my.app.desktop and
  // the icon name my.app.
  const QString id = program.completeBaseName().toLower();
  ShellRegistrationInfo info;
  info.desktopId = id + QStringLiteral(".desktop");
  info.name = appName;
  info.comment = docTemplate.GetDocString(CDocTemplate::regFileTypeName);
  // The desktop may start the program from any working directory, so a relative path would not do.
  info.executable = program.absoluteFilePath();
  info.icon = id;
  info.mimeTypes = mimeTypesForExtension(docTemplate.GetDocString(CDocTemplate::filterExt));
  info.withPrintCommands = withPrintCommands;
  return info;
}

QString QuoteExecArgument(const QString& arg)
{
  static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`%");
  const bool needsQuotes = std::any_of(arg.begin(), arg.end(), [](QChar c) { return reserved.contains(c); });
  QString escaped = arg;
  // A single percent sign would begin a field code such as %F. It is also among the reserved
  // characters, so "50%" comes out quoted, as "50%%" with its quotes.
  escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
  if (!needsQuotes)
    return escaped;
  QString quoted;
  for (QChar c : escaped) {
    // These four keep a special meaning even between double quotes and need a backslash there; a
    // space or an ampersand only needs the quotes.
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
      quoted += QLatin1Char('\\');
    quoted += c;
  }
  // The entry's string values unescape backslashes once more before the Exec rules apply.
  quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString DesktopEntryText(const ShellRegistrationInfo& info)
{
  const QString exe = QuoteExecArgument(info.executable);
  // All five values go in with one arg call, so a "%1" inside a name or path stays plain text. %F
  // is no numbered marker and remains for the desktop, which puts the list of chosen files there;
  // the print action's %f takes a single file.
  QString text = QStringLiteral("[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=%1\n"
                                "Comment=%2\n"
                                "Exec=%3 --shell-open %F\n"
                                "Icon=%4\n"
                                "Terminal=false\n"
                                "Categories=Graphics;Viewer;\n"
                                "MimeType=%5;\n")
                   .arg(info.name, info.comment, exe, info.icon, info.mimeTypes.join(QLatin1Char(';')));
  // The Actions line belongs to the main group, so it has to come before the blank line and the
  // header of the second group.
  if (info.withPrintCommands)
    text += QStringLiteral("Actions=Print;\n\n"
                           "[Desktop Action Print]\n"
                           "Name=Print\n"
                           "Exec=%1 --print %f\n")
              .arg(exe);
  return text;
}

QString AddMimeAssociations(const QString& mimeapps, const QString& desktopId, const QStringList& mimeTypes)
{
  QStringList lines = mimeapps.split(QLatin1Char('\n'));
  // A final newline leaves an empty last element, "a\n" being split into "a" and "". It is removed
  // because the return adds a newline again; otherwise the file would grow by one line each time.
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  int section = lines.indexOf(kAddedSection);
  if (section < 0) {
    if (!lines.isEmpty())
      lines.append(QString());
    lines.append(kAddedSection);
    section = int(lines.size()) - 1;
  }
  // The section covers the lines from section + 1 up to, but not including, end, which is the next
  // group header or the end of the text.
  int end = section + 1;
  while (end < lines.size() && !lines[end].startsWith(QLatin1Char('[')))
    ++end;
  for (const QString& type : mimeTypes) {
    const QString prefix = type + QLatin1Char('=');
    int found = -1;
    for (int i = section + 1; i < end; ++i)
      if (lines[i].startsWith(prefix))
        found = i;
    if (found < 0) {
      // The new line goes in at the section's end, and end moves along with it, so the next type
      // is still searched for and added inside this section.
      lines.insert(end++, prefix + desktopId + QLatin1Char(';'));
      continue;
    }
    // Skipping empty parts drops the one behind the closing semicolon. The program goes last,
    // behind the handlers the user already has: "image/bmp=a.desktop;" becomes
    // "image/bmp=a.desktop;b.desktop;".
    QStringList handlers = lines[found].mid(prefix.size()).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // A line that already names the program is left exactly as it was, which lets writeIfChanged
    // find nothing to do.
    if (!handlers.contains(desktopId)) {
      handlers.append(desktopId);
      lines[found] = prefix + handlers.join(QLatin1Char(';')) + QLatin1Char(';');
    }
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool RegisterShellFileTypes(const ShellRegistrationInfo& info)
{
  const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString configDir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (dataDir.isEmpty() || configDir.isEmpty())
    return false;
  // The three results are gathered separately, so a failure in one part does not keep the others
  // from being written; the return value is true only if all succeeded.
  const bool entry = writeIfChanged(QDir(dataDir).filePath(QStringLiteral("applications/") + info.desktopId),
                                    DesktopEntryText(info).toUtf8());
  // Evaluated left to right: without icon files there is nothing to do, and an icon installed
  // outside the user's directory makes a user copy needless.
  const bool icon =
    info.iconFiles.isEmpty() || iconInstalled(info.icon) || installUserIcon(dataDir, info.icon, info.iconFiles);
  const QString mimeappsPath = QDir(configDir).filePath(QStringLiteral("mimeapps.list"));
  const std::optional<QString> mimeapps = readText(mimeappsPath);
  // When the list exists but could not be read, mimeapps holds no value; the condition stops there
  // and the file is not written.
  const bool associations =
    mimeapps && writeIfChanged(mimeappsPath, AddMimeAssociations(*mimeapps, info.desktopId, info.mimeTypes).toUtf8());
  return entry && icon && associations;
}

} // namespace fw
