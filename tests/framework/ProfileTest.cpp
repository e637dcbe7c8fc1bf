#include "framework/app/Profile.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("Local AppWizard-Generated Applications");

QString profilePath(const QString& app)
{
  return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(kKey + "/" + app + ".conf");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray fileBytes(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Profile, LivesUnderTheRegistryKeyAndTheApplicationTitle)
{
  fw::Profile profile(kKey, "Orvex");
  EXPECT_TRUE(profile.WriteInt("Workspace", "ApplicationLook", 217));
  EXPECT_EQ(profile.FileName(), profilePath("Orvex"));
  EXPECT_EQ(fw::Profile(kKey, "Orvex").GetInt("Workspace", "ApplicationLook", 214), 217);
  EXPECT_EQ(fw::Profile(kKey, "Orvex").GetInt("Workspace", "Missing", 214), 214);
}

TEST(Profile, AnUnreadableProfileIsSetAsideAndTheDefaultsUsed)
{
  const QByteArray damaged("[Workspace\nApplicationLook=300\n\x01\x02\xff");
  writeFile(profilePath("Damaged"), damaged);
  writeFile(profilePath("Damaged") + ".corrupt", "an older one");

  fw::Profile profile(kKey, "Damaged");
  EXPECT_EQ(profile.GetInt("Workspace", "ApplicationLook", 214), 214);
  EXPECT_EQ(profile.SetAsidePath(), profilePath("Damaged") + ".corrupt.1");
  QFile aside(profile.SetAsidePath());
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), damaged);

  EXPECT_TRUE(profile.WriteInt("Workspace", "ApplicationLook", 212));
  fw::Profile next(kKey, "Damaged");
  EXPECT_TRUE(next.SetAsidePath().isEmpty());
  EXPECT_EQ(next.GetInt("Workspace", "ApplicationLook", 214), 212);
}

TEST(Profile, AWriteThatFindsTheDiskFullFailsLeavesTheFileAsItWasAndGoesOutOnceThereIsRoom)
{
  fw::Profile profile(kKey, "FullDisk");
  ASSERT_TRUE(profile.WriteString("Workspace", "Note", "kept"));
  const QByteArray before = fileBytes(profilePath("FullDisk"));
  ASSERT_TRUE(before.contains("Note=kept"));
  const QString longNote(200, 'x');
  {
    const testing_support::FileSizeLimit full(16);
    EXPECT_FALSE(profile.WriteString("Workspace", "Note", longNote));
  }
  EXPECT_EQ(fileBytes(profilePath("FullDisk")), before);
  EXPECT_TRUE(profile.WriteString("Workspace", "Other", "1"));
  EXPECT_TRUE(fileBytes(profilePath("FullDisk")).contains("Note=" + longNote.toLatin1()));
}

TEST(Profile, ALockLeftByAKilledWriterIsTakenAwayAtTheNextStart)
{
  // Killed right after creating the lock file, or after filling it in: either way the writer is gone.
  const struct {
    const char* app;
    QByteArray lock;
  } cases[] = {{"KilledEarly", ""}, {"KilledLate", "999999999\nOrvex\n" + QSysInfo::machineHostName().toUtf8() + "\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.app);
    writeFile(profilePath(c.app), "[Workspace]\nApplicationLook=216\n");
    writeFile(profilePath(c.app) + ".lock", c.lock);

    fw::Profile profile(kKey, c.app);
    EXPECT_FALSE(QFileInfo::exists(profilePath(c.app) + ".lock")) << "writes would wait for the lock to age";
    EXPECT_EQ(profile.GetInt("Workspace", "ApplicationLook", 214), 216);
    EXPECT_TRUE(profile.WriteInt("Workspace", "ApplicationLook", 211));
    EXPECT_EQ(fw::Profile(kKey, c.app).GetInt("Workspace", "ApplicationLook", 214), 211);
  }
}

} // namespace
