// The real program, started as a user starts it, watched from outside through the X server.
#include "BmpWriter.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Drives the real program as a child process and judges it by what the X server, its exit status,
// its standard error and its saved files show. Window facts come from xdotool's text, which the
// helpers turn into ids, names and widths. The fixture holds one process, so a test sets the
// environment first, then starts, then polls for windows, and the teardown kills what still runs.
// The command-line tests at the end start short-lived processes of their own. ORVEX_BINARY in the
// test's environment names the program.
QString orvex()
{
  return qEnvironmentVariable("ORVEX_BINARY");
}

QString run(const QString& program, const QStringList& args)
{
  // A tool that cannot start, or prints nothing within 10 s, is not reported here: the caller gets
  // an empty text. The polling callers take that as "no window yet" and ask again.
  QProcess p;
  p.start(program, args);
  p.waitForFinished(10000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The visible top-level windows of a process, as the X server knows them.
QStringList visibleWindows(qint64 pid)
{
  // Without `--all`, xdotool would accept a window that matches either the pid or the name. The
  // pattern "." needs at least one character, so windows without a name are not counted. Skipping
  // empty parts turns empty output into an empty list instead of a list with one empty id.
  return run("xdotool", {"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", "."})
    .split('\n', Qt::SkipEmptyParts);
}

QString windowName(const QString& id)
{
  return run("xdotool", {"getwindowname", id});
}

int windowWidth(const QString& id)
{
  // From "Geometry: 800x600" the part after the colon is "800x600", and the part before the x
  // gives 800. The result is 0 when xdotool prints no geometry, for instance because the window
  // has gone.
  for (const QString& line : run("xdotool", {"getwindowgeometry", id}).split('\n'))
    if (line.trimmed().startsWith("Geometry:"))
      return line.section(':', 1).trimmed().section('x', 0, 0).toInt();
  return 0;
}

QString Describe(const QStringList& windows)
{
  // Asks the X server anew for each id, so the text tells how the windows are when the failure is
  // reported. That can differ from the moment the list was taken.
  QString text;
  for (const QString& w : windows)
    text += w + " '" + windowName(w) + "' " + run("xdotool", {"getwindowgeometry", w}).replace('\n', ' ') + "; ";
  return text;
}

class StartedOrvex : public ::testing::Test {
protected:
  void TearDown() override
  {
    // The wait after the kill matters: the next test may use the same profile, and the old process
    // must not be writing to it any more.
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      m_process.waitForFinished();
    }
  }
  void Start(const QStringList& args)
  {
    // The process takes its environment at this moment, so a test that changes it must do so
    // before calling Start. The assertion below leaves only this method, not the test that called
    // it.
    m_process.start(orvex(), args);
    ASSERT_TRUE(m_process.waitForStarted());
  }
  // Waits until the process shows a window; its id, or empty.
  QString FirstWindow()
  {
    QStringList windows;
    testing_support::waitFor(
      [&] {
        // The list is assigned inside the condition, so the ids of the last poll are still there
        // after the wait. An ended process stops the polling early, and value(0) then gives an
        // empty id instead of failing on an empty list.
        return !(windows = visibleWindows(m_process.processId())).isEmpty() ||
               m_process.state() == QProcess::NotRunning;
      },
      15000);
    return windows.value(0);
  }
  QProcess m_process;
};

TEST_F(StartedOrvex, WithoutArgumentsShowsTheMainWindowAlone)
{
  Start({});
  const QString window = FirstWindow();
  ASSERT_FALSE(window.isEmpty());
  EXPECT_EQ(windowName(window), "Orvex");
  // A second window could come a little after the first; counting at once would miss it.
  QThread::msleep(300);
  EXPECT_EQ(visibleWindows(m_process.processId()).size(), 1)
    << qPrintable(Describe(visibleWindows(m_process.processId())));
  EXPECT_EQ(m_process.state(), QProcess::Running);
}

TEST_F(StartedOrvex, WithABitmapShowsItAndItsKeysEndNothing)
{
  const QString path = testing_support::scratchPath("start.bmp");
  testing_support::writeBmp(path, testing_support::quadrantImage(320, 240));
  Start({path});
  const QString window = FirstWindow();
  ASSERT_FALSE(window.isEmpty());
  EXPECT_EQ(windowName(window), "Orvex - start.bmp");
  // A click into the picture, then the styles' exit keys.
  run("xdotool", {"mousemove", "--window", window, "300", "300", "click", "1"});
  // The keys typed next name no window and go to whichever has the focus, so `--sync` waits until
  // the focus has really moved.
  run("xdotool", {"windowfocus", "--sync", window});
  run("xdotool", {"type", "--delay", "50", "eqEQ"});
  QThread::msleep(500);
  EXPECT_EQ(m_process.state(), QProcess::Running);
}

// What a start writes (the look, the recent file, the desktop's entry) and the main window's icon
// wait for the picture, and must still reach the disk and the window system then.
TEST_F(StartedOrvex, AStartWithABitmapSavesItsLookItsRecentFileItsDesktopEntryAndGivesItsIcon)
{
  const QString config = testing_support::scratchPath("written-config");
  const QString data = testing_support::scratchPath("written-data");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Both directories are given to the child only. The test's own environment stays as it is, which
  // is why the paths below are built from these two variables and not from profilePath().
  env.insert("XDG_CONFIG_HOME", config);
  env.insert("XDG_DATA_HOME", data);
  m_process.setProcessEnvironment(env);
  const QString path = testing_support::scratchPath("written.bmp");
  testing_support::writeBmp(path, testing_support::quadrantImage(64, 48));
  Start({path});
  const QString profile = QDir(config).filePath("Local AppWizard-Generated Applications/Orvex.conf");
  const QString entry = QDir(data).filePath("applications/orvex.desktop");
  EXPECT_TRUE(testing_support::waitFor(
    [&] {
      // A new QSettings object in each poll reads what the program has saved by then. The look,
      // the recent file and the desktop entry must all be there in the same poll; a profile that
      // does not exist yet simply has no keys.
      const QSettings saved(profile, QSettings::IniFormat);
      return saved.contains("ApplicationLook") && saved.value("Recent File List/File1").toString() == path &&
             QFileInfo::exists(entry);
    },
    15000))
    << "profile: " << QFileInfo::exists(profile) << ", desktop entry: " << QFileInfo::exists(entry);
  // The window system has every size of the program's icon for the main window.
  const QString window = FirstWindow();
  // The length is a limit in bytes and must cover every size together. The five icons have 69696
  // pixels, which with a width and a height for each makes 69706 values of four bytes, or 278824
  // bytes, well below the limit.
  const QString icon = run("xprop", {"-id", window, "-len", "1000000", "_NET_WM_ICON"});
  for (const char* size : {"16 x 16", "24 x 24", "32 x 32", "48 x 48", "256 x 256"})
    EXPECT_TRUE(icon.contains(QStringLiteral("Icon (%1)").arg(size))) << size << ": " << qPrintable(icon.left(200));
  EXPECT_EQ(m_process.state(), QProcess::Running);
}

TEST_F(StartedOrvex, AMissingFileShowsOnlyTheMessageAndEndsWithAnErrorStatus)
{
  Start({testing_support::scratchPath("no such file.bmp")});
  const QString box = FirstWindow();
  ASSERT_FALSE(box.isEmpty());
  QThread::msleep(300);
  EXPECT_EQ(visibleWindows(m_process.processId()).size(), 1)
    << "the main window must stay hidden: " << qPrintable(Describe(visibleWindows(m_process.processId())));
  // The window's title is not looked at; the width alone tells the message box from the main
  // window.
  EXPECT_LT(windowWidth(box), 700) << "a message box, not the main window";
  run("xdotool", {"windowfocus", "--sync", box});
  run("xdotool", {"key", "Return"});
  // Return closes the message, and with no main window behind it the program must then end by
  // itself. A crash would fail the exit status check, while any exit code but 0 will do.
  ASSERT_TRUE(m_process.waitForFinished(10000));
  EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit);
  EXPECT_NE(m_process.exitCode(), 0);
}

// The reason shows in a window of its own and goes to standard error as plain text, even where
// TERM names a colour terminal.
TEST_F(StartedOrvex, AFileThatIsNoBitmapOpensAWindowSaysWhyAndKeepsRunning)
{
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TERM", "xterm-256color");
  m_process.setProcessEnvironment(env);
  Start({testing_support::writeScratchFile("notes.bmp", "just some text, no bitmap")});
  QStringList windows;
  // Waits for exactly two windows, the main window and the one for the file, because either can
  // appear first.
  ASSERT_TRUE(
    testing_support::waitFor([&] { return (windows = visibleWindows(m_process.processId())).size() == 2; }, 15000))
    << qPrintable(Describe(windows));
  QStringList names;
  for (const QString& w : windows)
    names << windowName(w);
  // xdotool's order is not fixed. Sorted, "Orvex" comes first because it is the beginning of the
  // other name.
  names.sort();
  EXPECT_EQ(names, QStringList({"Orvex", "Orvex - notes.bmp"}));
  EXPECT_EQ(m_process.state(), QProcess::Running);
  const QByteArray errors = m_process.readAllStandardError();
  EXPECT_TRUE(errors.contains("notes.bmp: it is not a bitmap")) << errors.constData();
  // The escape character starts every terminal colour sequence, so its absence shows that the text
  // is plain.
  EXPECT_FALSE(errors.contains('\x1b')) << errors.constData();
}

QString profilePath()
{
  // Reads the test's own environment, which the program inherits. It names the right file only for
  // a start that leaves XDG_CONFIG_HOME unchanged.
  return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("Local AppWizard-Generated Applications/Orvex.conf");
}

TEST_F(StartedOrvex, AProfileThatIsAFifoIsSetAsideAndTheStartGoesOn)
{
  // mkfifo fails if the name is taken and does not create directories, so an earlier profile goes
  // first and the path is made next.
  QFile::remove(profilePath());
  QDir().mkpath(QFileInfo(profilePath()).path());
  ASSERT_EQ(::mkfifo(QFile::encodeName(profilePath()).constData(), 0600), 0);
  Start({});
  const QString window = FirstWindow();
  // Opening a FIFO to read waits until somebody opens it to write, and nobody does here. A program
  // that opened the profile without looking would never reach its window, and FirstWindow would
  // return empty after 15 s.
  ASSERT_FALSE(window.isEmpty()) << "the start hangs";
  EXPECT_EQ(windowName(window), "Orvex");
  QThread::msleep(300);
  EXPECT_EQ(visibleWindows(m_process.processId()).size(), 1)
    << qPrintable(Describe(visibleWindows(m_process.processId())));
  EXPECT_TRUE(QFileInfo(profilePath()).isFile()) << "the look is saved in a new profile";
  struct stat aside {};
  // lstat looks at the entry without opening it; opening the FIFO would block the test itself.
  EXPECT_TRUE(::lstat(QFile::encodeName(profilePath() + ".corrupt").constData(), &aside) == 0 &&
              S_ISFIFO(aside.st_mode))
    << "the FIFO is set aside as it was";
  QFile::remove(profilePath() + ".corrupt");
}

TEST_F(StartedOrvex, WhileAnotherProgramHoldsTheProfileLockTheStartSaysOnceThatSettingsWillNotBeSaved)
{
  QDir().mkpath(QFileInfo(profilePath()).path());
  // The lock file needs its directory, hence the mkpath before it. The lock stays held until the
  // test body ends, so the program cannot get it while the checks run.
  QLockFile held(profilePath() + ".lock");
  ASSERT_TRUE(held.lock());
  Start({});
  QStringList windows;
  testing_support::waitFor(
    [&] {
      return (windows = visibleWindows(m_process.processId())).size() >= 2 || m_process.state() == QProcess::NotRunning;
    },
    20000);
  ASSERT_EQ(windows.size(), 2) << "the main window and the message: " << qPrintable(Describe(windows));
  // The order of the ids does not tell which window is which; the narrower one is taken as the
  // message.
  const QString box = windowWidth(windows[0]) < windowWidth(windows[1]) ? windows[0] : windows[1];
  EXPECT_LT(windowWidth(box), 900) << "a message box, not the main window";
  run("xdotool", {"windowfocus", "--sync", box});
  run("xdotool", {"key", "Return"});
  EXPECT_TRUE(testing_support::waitFor([&] { return visibleWindows(m_process.processId()).size() == 1; }, 10000));
  EXPECT_EQ(m_process.state(), QProcess::Running);
  const QString errors = QString::fromLocal8Bit(m_process.readAllStandardError());
  // Exactly one, so a warning repeated at each attempt to save would fail too.
  EXPECT_EQ(errors.count("Settings will not be saved"), 1) << qPrintable(errors);
}

TEST(CommandLine, RequestsThatNeedNoWindowAnswerAndEnd)
{
  const struct {
    QStringList args;
    int status;
    const char* output;
  } cases[] = {
    {{"--version"}, 0, "Orvex 1.0.0.1"},
    {{"--help"}, 0, "--shell-open FILE..."},
    {{"--no-such-option"}, 2, "unknown option --no-such-option"},
    {{"--shell-open"}, 2, "orvex: --shell-open needs at least one file"},
    {{"--shell-open", "--print", "a.bmp"}, 2, "orvex: --shell-open cannot be combined with printing"},
  };
  for (const auto& c : cases) {
    QProcess p;
    p.start(orvex(), c.args);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), c.status) << qPrintable(c.args.join(' '));
    // Answers and complaints are checked alike, so the two streams are joined and the table need
    // not say which one is used.
    const QByteArray out = p.readAllStandardOutput() + p.readAllStandardError();
    EXPECT_TRUE(out.contains(c.output)) << out.constData();
  }
}

TEST(CommandLine, WithoutADisplayEveryModeSaysSoInOneLineAndEndsWithStatusOne)
{
  const QString bitmap = QDir(qEnvironmentVariable("ORVEX_TEST_ROOT")).filePath("nodisplay.bmp");
  QImage image(4, 4, QImage::Format_RGB888);
  image.fill(Qt::red);
  ASSERT_TRUE(testing_support::writeBmp(bitmap, image));
  const struct {
    const char* mode;
    QStringList args;
  } modes[] = {
    {"plain", {}},
    {"a file", {bitmap}},
    {"shell open", {"--shell-open", bitmap}},
    {"print", {"--print", bitmap}},
    {"print to", {"--print-to", "out.pdf", bitmap}},
  };
  // An empty platform means that the variable is removed, not set to an empty text. Two platforms
  // with five modes make ten starts.
  for (const char* platform : {"", "xcb"}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("XDG_SESSION_TYPE");
    if (*platform)
      env.insert("QT_QPA_PLATFORM", platform);
    else
      env.remove("QT_QPA_PLATFORM");
    for (const auto& m : modes) {
      QProcess p;
      p.setProcessEnvironment(env);
      p.start(orvex(), m.args);
      ASSERT_TRUE(p.waitForFinished(10000)) << m.mode;
      const std::string err = p.readAllStandardError().toStdString();
      // Qt aborts the process when its platform plugin cannot connect. NormalExit with status 1
      // shows that the program noticed the lack of a display itself.
      EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << m.mode << " with platform '" << platform << "'";
      EXPECT_EQ(p.exitCode(), 1) << m.mode;
      // Compares the whole of standard error, so an additional line from Qt or the program fails.
      EXPECT_EQ(err, "orvex: no display could be opened\n") << m.mode;
    }
  }
}

} // namespace
