// The desktop's way in, as the desktop uses it: many `--shell-open` starts at once end up in one
// instance, the launcher hands files over or starts the viewer, and a file name that is not UTF-8
// opens from every way in.
#include "BmpWriter.h"
#include "PdfPages.h"
#include "TestSupport.h"
#include "framework/app/ShellOpenClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTextCodec>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString orvex()
{
  return qEnvironmentVariable("ORVEX_BINARY");
}

QString xdotool(const QStringList& args)
{
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  p.waitForFinished(10000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The process's visible main window (its name starts with the program's title), or empty.
QString MainWindow(const QProcess& process, int timeoutMs = 20000)
{
  QString window;
  testing_support::waitFor(
    [&] {
      window =
        xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(process.processId()), "--name", "^Orvex"})
          .split('\n', Qt::SkipEmptyParts)
          .value(0);
      return !window.isEmpty() || process.state() == QProcess::NotRunning;
    },
    timeoutMs);
  return window;
}

QString WindowName(const QString& window)
{
  return xdotool({"getwindowname", window});
}

// The titles of the documents open in the main window: each is closed in turn (File, Close), and
// the main window's name shows the one that is active. Until Close has been used, the File menu
// hides it (its chevron, held for a moment, shows it).
QStringList CloseAndNameEveryDocument(const QString& window)
{
  const auto closeActive = [&](bool expandMenu) {
    QStringList keys{"windowfocus", "--sync", window, "key", "--delay", "80", "alt+f"};
    keys << (expandMenu ? QStringList{"Up", "sleep", "1", "key", "c"} : QStringList{"c"});
    xdotool(keys);
  };
  QStringList titles;
  QString name = WindowName(window);
  while (name.startsWith("Orvex - ") && titles.size() <= 64) {
    titles << name.mid(8);
    const QString before = name;
    const auto changed = [&] { return (name = WindowName(window)) != before; };
    closeActive(false);
    if (!testing_support::waitFor(changed, 1500)) {
      xdotool({"key", "Escape"});
      closeActive(true);
      if (!testing_support::waitFor(changed, 5000)) {
        ADD_FAILURE() << "File, Close did not close " << qPrintable(before);
        break;
      }
    }
  }
  return titles;
}

class Processes : public ::testing::Test {
protected:
  void TearDown() override
  {
    for (auto& p : m_processes)
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
  }
  QProcess& Start(const QStringList& args)
  {
    m_processes.push_back(std::make_unique<QProcess>());
    m_processes.back()->start(orvex(), args);
    return *m_processes.back();
  }
  std::vector<std::unique_ptr<QProcess>> m_processes;
};

using SimultaneousStarts = Processes;

TEST_F(SimultaneousStarts, ShellOpenStartsAtOnceLeaveOneInstanceWithEveryFile)
{
  int round = 0;
  for (const int starts : {2, 16, 16}) {
    SCOPED_TRACE(testing::Message() << starts << " starts at once, round " << round);
    TearDown();
    m_processes.clear();
    QStringList expected;
    QStringList paths;
    for (int i = 0; i < starts; ++i) {
      const QString name = QStringLiteral("race-%1-%2.bmp").arg(round).arg(i);
      paths << testing_support::scratchPath(name);
      expected << name;
      ASSERT_TRUE(testing_support::writeBmp(paths.back(), testing_support::quadrantImage(32, 24)));
    }
    ++round;
    for (const QString& path : paths)
      Start({"--shell-open", path});
    const auto running = [this] {
      return std::count_if(m_processes.begin(), m_processes.end(),
                           [](const auto& p) { return p->state() != QProcess::NotRunning; });
    };
    ASSERT_TRUE(testing_support::waitFor([&] { return running() == 1; }, 60000))
      << running() << " instances still run after 60 s";
    QProcess* instance = nullptr;
    for (const auto& p : m_processes) {
      if (p->state() != QProcess::NotRunning)
        instance = p.get();
      else
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
    }
    const QString window = MainWindow(*instance);
    ASSERT_FALSE(window.isEmpty()) << "the remaining instance shows no main window";
    testing_support::waitFor([] { return false; }, 500); // the last hand-over opens its file
    QStringList titles = CloseAndNameEveryDocument(window);
    titles.sort();
    expected.sort();
    EXPECT_EQ(titles, expected) << "open: " << qPrintable(titles.join(' '));
  }
}

// The launcher that --shell-open runs: what the instance shows and how the launcher ends, for a
// running instance, a file that is not there, and a socket that a killed instance left behind.
using Launcher = Processes;

TEST_F(Launcher, LinksNeitherQtNorVtk)
{
  QProcess ldd;
  ldd.start(QStringLiteral("ldd"), {orvex()});
  ASSERT_TRUE(ldd.waitForFinished(10000));
  const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
  EXPECT_FALSE(libraries.contains("libQt5")) << qPrintable(libraries);
  EXPECT_FALSE(libraries.contains("libvtk")) << qPrintable(libraries);
}

// Leaves a socket file where the instance listens, with nobody behind it.
void LeaveDeadSocket()
{
  const std::string path = fw::ShellOpenSocketPath();
  ASSERT_FALSE(path.empty());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.data(), path.size());
  ::unlink(path.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
  ::close(fd);
}

TEST_F(Launcher, HandsOverToTheInstanceOrBecomesIt)
{
  const QString good = testing_support::scratchPath("good.bmp");
  ASSERT_TRUE(testing_support::writeBmp(good, testing_support::quadrantImage(32, 24)));
  const struct {
    const char* what;
    bool deadSocket;    // a killed instance's socket is there, instead of a running instance
    const char* file;   // handed over after the instance runs
    bool instanceShows; // the instance's title names the file afterwards
  } cases[] = {
    {"a bitmap into a running instance", false, "good.bmp", true},
    {"a file that is not there, into a running instance", false, "missing.bmp", false},
    {"a bitmap, where a dead socket was", true, "good.bmp", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    m_processes.clear();
    if (c.deadSocket)
      LeaveDeadSocket();
    // The first start finds no instance and becomes it; what is handed over next goes to it.
    QProcess& instance = Start(c.deadSocket ? QStringList{"--shell-open", good} : QStringList{});
    const QString window = MainWindow(instance);
    ASSERT_FALSE(window.isEmpty()) << "no instance came up";
    QProcess& handOver = Start({"--shell-open", testing_support::scratchPath(c.file)});
    ASSERT_TRUE(handOver.waitForFinished(20000)) << "the hand-over did not end within 20 s";
    EXPECT_EQ(handOver.exitCode(), 0) << handOver.readAllStandardError().constData();
    const QString shown = QStringLiteral("Orvex - ") + c.file;
    if (c.instanceShows) {
      EXPECT_TRUE(testing_support::waitFor([&] { return WindowName(window).startsWith(shown); }, 10000))
        << qPrintable(WindowName(window));
    } else {
      // The instance says why in a message of its own, beside its main window.
      const QString pid = QString::number(instance.processId());
      EXPECT_TRUE(testing_support::waitFor(
        [&] {
          return xdotool({"search", "--all", "--onlyvisible", "--pid", pid, "--name", "^Orvex"}).count('\n') >= 1;
        },
        10000))
        << "no message about " << c.file;
      EXPECT_FALSE(WindowName(window).startsWith(shown));
    }
    EXPECT_EQ(instance.state(), QProcess::Running);
  }
}

TEST(LauncherAlone, WithoutItsViewerSaysSoAndEndsWithStatusOne)
{
  const QString alone = testing_support::scratchPath("alone/orvex");
  ASSERT_TRUE(QDir().mkpath(QFileInfo(alone).path()));
  ASSERT_TRUE(QFile::copy(orvex(), alone));
  QProcess p;
  p.start(alone, {"--version"});
  ASSERT_TRUE(p.waitForFinished(10000));
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_EQ(p.readAllStandardError().toStdString(),
            "orvex: cannot start the viewer " + alone.toStdString() + "-viewer: No such file or directory\n");
}

// A byte 0xFF in a real file's name. Names here are written and passed on as Latin-1, whose
// every byte is one character: no code of the program's own makes them.
class NotUtf8Name : public Processes {
protected:
  void SetUp() override { QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1")); }
  void TearDown() override
  {
    Processes::TearDown();
    QTextCodec::setCodecForLocale(nullptr);
  }
  static QString Name(const QString& ascii) { return ascii + QChar(0xFF) + ".bmp"; }
};

TEST_F(NotUtf8Name, OpensFromTheCommandLineAndThroughTheShell)
{
  const QString path = testing_support::scratchPath(Name("plain"));
  ASSERT_TRUE(testing_support::writeBmp(path, testing_support::quadrantImage(32, 24)));
  QProcess& first = Start({path});
  const QString window = MainWindow(first);
  ASSERT_FALSE(window.isEmpty()) << "the start with the file showed no main window";
  EXPECT_TRUE(WindowName(window).startsWith("Orvex - plain")) << qPrintable(WindowName(window));

  const QString handed = testing_support::scratchPath(Name("handed"));
  ASSERT_TRUE(testing_support::writeBmp(handed, testing_support::quadrantImage(32, 24)));
  QProcess& second = Start({"--shell-open", handed});
  ASSERT_TRUE(second.waitForFinished(20000)) << "the hand-over did not end within 20 s";
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(testing_support::waitFor([&] { return WindowName(window).startsWith("Orvex - handed"); }, 10000))
    << qPrintable(WindowName(window));
  EXPECT_EQ(first.state(), QProcess::Running) << "a message about the file ended the instance";
}

TEST_F(NotUtf8Name, PrintsToAPdfOfSuchAName)
{
  const QString path = testing_support::scratchPath(Name("print"));
  ASSERT_TRUE(testing_support::writeBmp(path, testing_support::quadrantImage(32, 24)));
  const QString pdf = testing_support::scratchPath(QStringLiteral("out") + QChar(0xFF) + ".pdf");
  QProcess& print = Start({"--print-to", pdf, path});
  ASSERT_TRUE(print.waitForFinished(30000)) << "printing did not end within 30 s";
  EXPECT_EQ(print.exitCode(), 0) << print.readAllStandardError().constData();
  EXPECT_EQ(testing_support::pdfPageCount(pdf), 1);
}

} // namespace
