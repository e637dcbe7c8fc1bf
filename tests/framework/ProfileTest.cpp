#include "framework/app/Profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

} // namespace
