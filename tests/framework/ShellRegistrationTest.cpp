/*
 * Checks what the program tells the desktop about itself: the desktop entry, the MIME associations
 * and the icon. The text builders are compared as strings, while RegisterShellFileTypes writes
 * real files that are read back. Those files go where QStandardPaths points, so the environment of
 * the run decides which ones are written. Most cases share one sample description and change only
 * the fields they are about.
 */
#include "framework/app/ShellRegistration.h"

#include "framework/core/Resources.h"
#include "framework/docview/CDocTemplate.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The space in the program's path is there on purpose, as it forces quoting in every Exec line.
// The final true asks for the print action, and no icon files are given.
fw::ShellRegistrationInfo orvexLike()
{
  return {
    "orvex.desktop", "Orvex", "Orvex.Document", "/opt/my apps/orvex", "orvex", {"image/bmp", "image/x-bmp"}, true};
}

// A file that cannot be opened gives an empty text, so it fails the comparison and needs no check
// of its own.
QString readFile(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(ShellRegistration, DesktopEntryOpensThroughTheRunningInstanceAndPrints)
{
  const QString entry = fw::DesktopEntryText(orvexLike());
  // %F passes all chosen files to one start, while the print action below uses %f, which starts
  // the program once for each file.
  EXPECT_TRUE(entry.contains("Exec=\"/opt/my apps/orvex\" --shell-open %F\n")) << qPrintable(entry);
  EXPECT_TRUE(entry.contains("MimeType=image/bmp;image/x-bmp;\n"));
  EXPECT_TRUE(entry.contains("[Desktop Action Print]\nName=Print\nExec=\"/opt/my apps/orvex\" --print %f\n"));
}

TEST(ShellRegistration, DescribesTheDocumentTypeFromItsDocumentStringAndTheProgram)
{
  // Static because InstallResources takes a pointer, which has to stay valid after this test
  // returns. The 7 links the string to the template made below, and the string's parts are divided
  // by newlines, the first one being empty here.
  static const fw::StringResource strings[] = {{7, "\nPic\nPic\nPic Files (*.bmp)\n.bmp\nPic.Document\nPic Document"}};
  static const fw::ResourceSet resources{strings, {}, {}, {}, {}, {}, {"1.0", "1.0"}};
  fw::InstallResources(&resources);
  const fw::CDocTemplate type(7, nullptr, nullptr, nullptr);
  const fw::ShellRegistrationInfo info = fw::DocumentTypeRegistration("Pic", type, "/usr/bin/Pic", false);
  // The program's name is put in lower case for the entry's file name and the icon, while the
  // comment is the last part of the document string.
  EXPECT_EQ(info.desktopId, QStringLiteral("pic.desktop"));
  EXPECT_EQ(info.icon, QStringLiteral("pic"));
  EXPECT_EQ(info.comment, QStringLiteral("Pic Document"));
  EXPECT_EQ(info.executable, QStringLiteral("/usr/bin/Pic"));
  // Both types follow from the .bmp extension, as no MIME type is passed in.
  EXPECT_EQ(info.mimeTypes, (QStringList{"image/bmp", "image/x-bmp"}));
  EXPECT_FALSE(info.withPrintCommands);
}

TEST(ShellRegistration, QuotesExecArgumentsAsTheDesktopEntryFormatAsks)
{
  EXPECT_EQ(fw::QuoteExecArgument("/usr/bin/orvex"), QStringLiteral("/usr/bin/orvex"));
  EXPECT_EQ(fw::QuoteExecArgument("/a b/orvex"), QStringLiteral("\"/a b/orvex\""));
  // Two rules meet here. Quoting turns $ into \$, and a string value in a desktop entry needs its
  // backslash doubled, which gives \\$, written with four backslashes in C++. The percent sign is
  // doubled so that it is not read as a field code.
  EXPECT_EQ(fw::QuoteExecArgument("/a$b/100%"), QStringLiteral("\"/a\\\\$b/100%%\""));
  EXPECT_EQ(fw::QuoteExecArgument("/a\"b"), QStringLiteral("\"/a\\\\\"b\""));
}

TEST(ShellRegistration, AddsOrvexAsAHandlerWithoutTouchingTheUsersChoices)
{
  // The user has a default and an added handler for image/bmp but nothing for image/x-bmp, so one
  // line must be extended and one created.
  const QString before = "[Default Applications]\nimage/bmp=other.desktop;\n\n"
                         "[Added Associations]\nimage/bmp=gimp.desktop;\ntext/plain=editor.desktop;\n";
  const QString after = fw::AddMimeAssociations(before, "orvex.desktop", {"image/bmp", "image/x-bmp"});
  EXPECT_TRUE(after.contains("[Default Applications]\nimage/bmp=other.desktop;\n"));
  // The new handler goes to the end, so the one the user already had keeps its precedence.
  EXPECT_TRUE(after.contains("image/bmp=gimp.desktop;orvex.desktop;\n"));
  EXPECT_TRUE(after.contains("text/plain=editor.desktop;\n"));
  EXPECT_TRUE(after.contains("image/x-bmp=orvex.desktop;\n"));
  // A second registration changes nothing.
  EXPECT_EQ(fw::AddMimeAssociations(after, "orvex.desktop", {"image/bmp", "image/x-bmp"}), after);
}

TEST(ShellRegistration, WritesBothFilesInTheUsersDirectories)
{
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  QDir().mkpath(config);
  QFile mimeapps(QDir(config).filePath("mimeapps.list"));
  ASSERT_TRUE(mimeapps.open(QIODevice::WriteOnly));
  // This file has no [Added Associations] section, so the registration has to add one below what
  // is there.
  mimeapps.write("[Default Applications]\nimage/bmp=other.desktop;\n");
  mimeapps.close();

  ASSERT_TRUE(fw::RegisterShellFileTypes(orvexLike()));
  EXPECT_EQ(readFile(QDir(data).filePath("applications/orvex.desktop")), fw::DesktopEntryText(orvexLike()));
  const QString list = readFile(mimeapps.fileName());
  EXPECT_TRUE(list.startsWith("[Default Applications]\nimage/bmp=other.desktop;\n"));
  EXPECT_TRUE(list.contains("[Added Associations]\nimage/bmp=orvex.desktop;\nimage/x-bmp=orvex.desktop;\n"));

  // An unreadable mimeapps.list is left alone rather than rewritten from nothing.
  QFile::setPermissions(mimeapps.fileName(), QFile::WriteOwner);
  if (!QFile(mimeapps.fileName()).open(QIODevice::ReadOnly)) { // root can read it anyway
    // Failing is the wanted result: a file that could not be read would otherwise be replaced by
    // one that lacks the user's entries.
    EXPECT_FALSE(fw::RegisterShellFileTypes(orvexLike()));
  }
  // Made readable again for the comparison, which would otherwise see an empty text.
  QFile::setPermissions(mimeapps.fileName(), QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(readFile(mimeapps.fileName()), list);
}

// One flat colour, so the centre pixel still identifies the icon after it has been scaled.
QImage iconImage(int size)
{
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  return image;
}

// The program's icon at two sizes, as its resources hold it: one a PNG file, which goes to the theme
// as it is, the other a file of another format, which goes there as PNG.
QStringList programIconFiles(const QTemporaryDir& dir)
{
  // An empty list reports a failed save, which the caller catches by asking for exactly two files.
  const QStringList files{dir.filePath("icon-16.png"), dir.filePath("icon-48.bmp")};
  if (!iconImage(16).save(files[0]) || !iconImage(48).save(files[1]))
    return {};
  return files;
}

QStringList filesUnder(const QString& dir)
{
  QStringList files;
  // The extra character cut off is the slash after dir, which leaves paths relative to it, such as
  // hicolor/16x16/apps/viewer.png.
  for (QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
    files << it.next().mid(dir.size() + 1);
  return files;
}

TEST(ShellRegistration, TheEntrysIconIsFoundByADesktopWhetherTheProgramIsInstalledOrNot)
{
  const QString userIcons =
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath("icons");
  const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
  // An installed program's icon is already found in the system's directories, so no copy may go to
  // the user's. Run from its build tree, it has to supply both sizes itself.
  const struct {
    const char* how;
    bool installed;
    QStringList userIconFiles;
  } cases[] = {
    {"run from its build tree", false, {"hicolor/16x16/apps/viewer.png", "hicolor/48x48/apps/viewer.png"}},
    {"installed", true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // Icons left by an earlier case would be found by the lookup and hide a missing one.
    QDir(userIcons).removeRecursively();
    QTemporaryDir system;
    if (c.installed) {
      // Only the 48 size is installed, so the lookup for 16 has to be met by scaling it down.
      QDir().mkpath(system.filePath("icons/hicolor/48x48/apps"));
      ASSERT_TRUE(iconImage(48).save(system.filePath("icons/hicolor/48x48/apps/viewer.png")));
    }
    qputenv("XDG_DATA_DIRS", system.path().toLocal8Bit());
    fw::ShellRegistrationInfo info = orvexLike();
    info.icon = "viewer";
    QTemporaryDir images;
    info.iconFiles = programIconFiles(images);
    ASSERT_EQ(info.iconFiles.size(), 2);
    const bool registered = fw::RegisterShellFileTypes(info);
    // Put back before the assertion, which leaves the test at once when it fails.
    qputenv("XDG_DATA_DIRS", dataDirs);
    ASSERT_TRUE(registered);
    QStringList userFiles = filesUnder(userIcons);
    userFiles.sort();
    EXPECT_EQ(userFiles, c.userIconFiles);

    // Looked up as a desktop looks up the entry's Icon: by name, in the hicolor theme of the
    // user's and the system's data directories, whose layout the system's theme index gives.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({userIcons, system.filePath("icons"), "/usr/share/icons"});
    QIcon::setThemeName("hicolor");
    for (const int size : {16, 48}) {
      SCOPED_TRACE(size);
      const QImage image = QIcon::fromTheme(info.icon).pixmap(size).toImage();
      // An icon that is not found gives an empty pixmap, whose size differs from the one asked
      // for.
      EXPECT_EQ(image.size(), QSize(size, size)) << "no icon found";
      EXPECT_EQ(image.pixelColor(size / 2, size / 2), QColor(Qt::darkCyan));
    }
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
  }
}

} // namespace
