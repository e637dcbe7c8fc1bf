#include "framework/app/ShellRegistration.h"

#include "framework/core/Resources.h"
#include "framework/docview/CDocTemplate.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

fw::ShellRegistrationInfo orvexLike()
{
  return {"orvex.desktop", "Orvex", "Orvex.Document", "/opt/my apps/orvex", "orvex",
          {"image/bmp", "image/x-bmp"}, true};
}

QString readFile(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(ShellRegistration, DesktopEntryOpensThroughTheRunningInstanceAndPrints)
{
  const QString entry = fw::DesktopEntryText(orvexLike());
  EXPECT_TRUE(entry.contains("Exec=\"/opt/my apps/orvex\" --shell-open %F\n")) << qPrintable(entry);
  EXPECT_TRUE(entry.contains("MimeType=image/bmp;image/x-bmp;\n"));
  EXPECT_TRUE(entry.contains("[Desktop Action Print]\nName=Print\nExec=\"/opt/my apps/orvex\" --print %f\n"));
}

TEST(ShellRegistration, DescribesTheDocumentTypeFromItsDocumentStringAndTheProgram)
{
  static const fw::StringResource strings[] = {{7, "\nPic\nPic\nPic Files (*.bmp)\n.bmp\nPic.Document\nPic Document"}};
  static const fw::ResourceSet resources{strings, {}, {}, {}, {}, {}, {"1.0", "1.0"}};
  fw::InstallResources(&resources);
  const fw::CDocTemplate type(7, nullptr, nullptr, nullptr);
  const fw::ShellRegistrationInfo info = fw::DocumentTypeRegistration("Pic", type, "/usr/bin/Pic", false);
  EXPECT_EQ(info.desktopId, QStringLiteral("pic.desktop"));
  EXPECT_EQ(info.icon, QStringLiteral("pic"));
  EXPECT_EQ(info.comment, QStringLiteral("Pic Document"));
  EXPECT_EQ(info.executable, QStringLiteral("/usr/bin/Pic"));
  EXPECT_EQ(info.mimeTypes, (QStringList{"image/bmp", "image/x-bmp"}));
  EXPECT_FALSE(info.withPrintCommands);
}

TEST(ShellRegistration, QuotesExecArgumentsAsTheDesktopEntryFormatAsks)
{
  EXPECT_EQ(fw::QuoteExecArgument("/usr/bin/orvex"), QStringLiteral("/usr/bin/orvex"));
  EXPECT_EQ(fw::QuoteExecArgument("/a b/orvex"), QStringLiteral("\"/a b/orvex\""));
  EXPECT_EQ(fw::QuoteExecArgument("/a$b/100%"), QStringLiteral("\"/a\\\\$b/100%%\""));
  EXPECT_EQ(fw::QuoteExecArgument("/a\"b"), QStringLiteral("\"/a\\\\\"b\""));
}

TEST(ShellRegistration, AddsOrvexAsAHandlerWithoutTouchingTheUsersChoices)
{
  const QString before = "[Default Applications]\nimage/bmp=other.desktop;\n\n"
                         "[Added Associations]\nimage/bmp=gimp.desktop;\ntext/plain=editor.desktop;\n";
  const QString after = fw::AddMimeAssociations(before, "orvex.desktop", {"image/bmp", "image/x-bmp"});
  EXPECT_TRUE(after.contains("[Default Applications]\nimage/bmp=other.desktop;\n"));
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
    EXPECT_FALSE(fw::RegisterShellFileTypes(orvexLike()));
  }
  QFile::setPermissions(mimeapps.fileName(), QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(readFile(mimeapps.fileName()), list);
}

} // namespace
