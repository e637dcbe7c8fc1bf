// The real program killed with SIGKILL at awkward moments: while it writes its profile, while it
// switches its look, while it exits, and while it serves the shell's open requests. The next start must find a profile
// it reads, with the last completed write in it, and a way into the new instance.
#include "BmpWriter.h"
#include "TestSupport.h"
#include "framework/app/ShellOpenChannel.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

QString tool(const QStringList& args)
{
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  p.waitForFinished(10000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString profilePath()
{
  return QDir(qEnvironmentVariable("XDG_CONFIG_HOME"))
    .filePath(QStringLiteral("Local AppWizard-Generated Applications/Orvex.conf"));
}

int savedLook()
{
  QSettings profile(profilePath(), QSettings::IniFormat);
  return profile.value(QStringLiteral("ApplicationLook"), 0).toInt();
}

QString newestRecentFile()
{
  QSettings profile(profilePath(), QSettings::IniFormat);
  return profile.value(QStringLiteral("Recent File List/File1")).toString();
}

// Whatever state the kill left, the profile parses, and nothing had to be set aside as unreadable.
void expectReadableProfile()
{
  QSettings profile(profilePath(), QSettings::IniFormat);
  EXPECT_EQ(profile.status(), QSettings::NoError);
  EXPECT_TRUE(QDir(QFileInfo(profilePath()).path()).entryList({QStringLiteral("*.corrupt*")}).isEmpty());
}

class KilledInstanceTest : public ::testing::Test {
protected:
  void TearDown() override
  {
    for (QProcess* p : {&m_orvex, &m_second})
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished();
      }
  }
  static void Start(QProcess& process, const QStringList& args)
  {
    process.start(qEnvironmentVariable("ORVEX_BINARY"), args);
    ASSERT_TRUE(process.waitForStarted());
  }
  // The process's visible window whose name is name; empty when none shows in time.
  static QString WindowNamed(const QProcess& process, const QString& name, int timeoutMs = 15000)
  {
    QString window;
    testing_support::waitFor(
      [&] {
        const QStringList found =
          tool({"search", "--all", "--onlyvisible", "--pid", QString::number(process.processId()), "--name",
                "^" + QRegularExpression::escape(name) + "$"})
            .split('\n', Qt::SkipEmptyParts);
        window = found.value(0);
        return !window.isEmpty() || process.state() == QProcess::NotRunning;
      },
      timeoutMs);
    return window;
  }
  static void KillHard(QProcess& process)
  {
    ::kill(pid_t(process.processId()), SIGKILL);
    ASSERT_TRUE(process.waitForFinished(5000)) << "a killed process did not end within 5 s";
  }
  static QString Bitmap(const QString& name)
  {
    const QString path = testing_support::scratchPath(name);
    testing_support::writeBmp(path, testing_support::quadrantImage(64, 48));
    return path;
  }

  QProcess m_orvex;
  QProcess m_second;
};

TEST_F(KilledInstanceTest, AKillWhileTheProfileIsWrittenLeavesTheLastCompletedWriteForTheNextStart)
{
  // Each file handed over is opened and enters the recent-file list, which writes the profile.
  int next = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    Start(m_orvex, {});
    ASSERT_FALSE(WindowNamed(m_orvex, "Orvex").isEmpty());
    QString completed;
    for (int i = 0; i < 3; ++i) {
      const QString path = Bitmap(QStringLiteral("f%1.bmp").arg(next++));
      ASSERT_EQ(fw::ShellOpenChannel::HandOver({path}), fw::ShellOpenChannel::HandOverResult::Delivered);
      // The write is complete once the file on disk names it; a start after a kill must write too.
      ASSERT_TRUE(testing_support::waitFor([&] { return newestRecentFile() == path; })) << qPrintable(path);
      completed = path;
    }
    const QString inFlight = Bitmap(QStringLiteral("f%1.bmp").arg(next++));
    ASSERT_EQ(fw::ShellOpenChannel::HandOver({inFlight}), fw::ShellOpenChannel::HandOverResult::Delivered);
    QThread::usleep(round * 2000);
    KillHard(m_orvex);

    expectReadableProfile();
    const QString newest = newestRecentFile();
    EXPECT_TRUE(newest == completed || newest == inFlight) << qPrintable(newest);
  }
  Start(m_orvex, {});
  EXPECT_FALSE(WindowNamed(m_orvex, "Orvex").isEmpty());
  expectReadableProfile();
}

TEST_F(KilledInstanceTest, AKillDuringExitLeavesAProfileTheNextStartReads)
{
  const QString path = Bitmap(QStringLiteral("exit.bmp"));
  for (int delayMs : {0, 5, 20, 50, 100, 200, 400}) {
    SCOPED_TRACE(testing::Message() << "killed " << delayMs << " ms into the exit");
    Start(m_orvex, {path});
    const QString window = WindowNamed(m_orvex, "Orvex - exit.bmp");
    ASSERT_FALSE(window.isEmpty());
    // The open writes the recent file once its picture is up; the exit is what the kill hits.
    ASSERT_TRUE(testing_support::waitFor([&] { return newestRecentFile() == path; }));
    tool({"windowfocus", "--sync", window, "key", "--delay", "100", "alt+f", "x"});
    QThread::msleep(delayMs);
    if (m_orvex.state() != QProcess::NotRunning)
      KillHard(m_orvex);
    expectReadableProfile();
    EXPECT_EQ(newestRecentFile(), path);
  }
  Start(m_orvex, {});
  EXPECT_FALSE(WindowNamed(m_orvex, "Orvex").isEmpty());
  expectReadableProfile();
}

TEST_F(KilledInstanceTest, AKillDuringALookSwitchLeavesTheLastCompletedLookForTheNextStart)
{
  // View, Application Look, then Office 2003 ("3") or Visual Studio 2005 ("5").
  const struct {
    const char* key;
    int look;
  } looks[] = {{"3", 213}, {"5", 214}};
  for (int delayMs : {0, 2, 10, 40}) {
    SCOPED_TRACE(testing::Message() << "killed " << delayMs << " ms into the switch");
    Start(m_orvex, {});
    const QString window = WindowNamed(m_orvex, "Orvex");
    ASSERT_FALSE(window.isEmpty());
    const int before = savedLook() == looks[0].look ? 1 : 0;
    const auto& completed = looks[1 - before];
    tool({"windowfocus", "--sync", window, "key", "--delay", "80", "alt+v", "a", completed.key});
    ASSERT_TRUE(testing_support::waitFor([&] { return savedLook() == completed.look; })) << completed.look;
    const auto& inFlight = looks[before];
    tool({"windowfocus", "--sync", window, "key", "--delay", "80", "alt+v", "a", inFlight.key});
    QThread::msleep(delayMs);
    KillHard(m_orvex);
    expectReadableProfile();
    EXPECT_TRUE(savedLook() == completed.look || savedLook() == inFlight.look) << savedLook();
  }
  Start(m_orvex, {});
  EXPECT_FALSE(WindowNamed(m_orvex, "Orvex").isEmpty());
  expectReadableProfile();
}

TEST_F(KilledInstanceTest, AKilledInstancesSocketDoesNotStopTheNextFromServing)
{
  Start(m_orvex, {});
  ASSERT_FALSE(WindowNamed(m_orvex, "Orvex").isEmpty());
  KillHard(m_orvex);
  ASSERT_TRUE(QFileInfo::exists(fw::ShellOpenChannel::SocketPath())) << "the kill should leave the socket behind";

  // The shell's open starts a new instance, since nobody answers on the old socket...
  Start(m_second, {"--shell-open", Bitmap("first.bmp")});
  ASSERT_FALSE(WindowNamed(m_second, "Orvex - first.bmp").isEmpty());
  // ... and that instance serves the shell's next open.
  QProcess third;
  Start(third, {"--shell-open", Bitmap("second.bmp")});
  ASSERT_TRUE(third.waitForFinished(20000)) << "the hand-over did not end within 20 s";
  EXPECT_EQ(third.exitCode(), 0);
  EXPECT_FALSE(WindowNamed(m_second, "Orvex - second.bmp").isEmpty());
}

} // namespace
