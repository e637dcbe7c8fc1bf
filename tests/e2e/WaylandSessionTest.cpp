// The real program in a Wayland session as a desktop sets one up: a headless weston with XWayland
// beside it, the picture read back from the Wayland screen.
#include "BmpWriter.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Shows that the program's pictures reach a Wayland screen by way of XWayland, and that printing,
// handing over and refusing work there too. Each test gets a weston of its own, started when the
// fixture is built and stopped when it goes. The fixture's setup has to wait for readiness first,
// because the X display's name is known only from weston's log and the environments handed to the
// program depend on it. The picture is judged by looking for its colours in a screenshot, while
// window titles are read through the session's X server. ORVEX_BINARY names the program.
QString orvex()
{
  return qEnvironmentVariable("ORVEX_BINARY");
}

// A weston of the test's own, on a private runtime directory, stopped when the object goes.
class WestonSession {
public:
  // Only starts weston and does not wait for it. A failed start shows up later, in WaitUntilReady.
  WestonSession()
    : m_runtime(testing_support::scratchPath("wayland-runtime")),
      m_shots(testing_support::scratchPath("wayland-shots")), m_log(testing_support::scratchPath("weston.log"))
  {
    QDir().mkpath(m_shots);
    // A runtime directory must be open to its owner alone, so the mode is set explicitly after
    // creation instead of being left to the umask.
    QDir().mkpath(m_runtime);
    ::chmod(QFile::encodeName(m_runtime).constData(), 0700);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Weston must not see the session that the tests run in. Its socket goes into the private
    // runtime directory, so the fixed socket name cannot meet that of another session.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("XDG_RUNTIME_DIR", m_runtime);
    m_weston.setProcessEnvironment(env);
    // Merged, both streams go to the null device. What the test needs to know comes from the file
    // given with `--log`.
    m_weston.setProcessChannelMode(QProcess::MergedChannels);
    m_weston.setStandardOutputFile(QProcess::nullDevice());
    // No idle time: an idle weston stops repainting, and a screenshot then never comes.
    m_weston.start("weston",
                   {"--backend=headless-backend.so", "--use-gl", "--xwayland", "--debug", "--socket=" + kSocket,
                    "--width=1600", "--height=1200", "--idle-time=0", "--log=" + m_log});
  }
  ~WestonSession()
  {
    // A polite end first, so that weston can stop its X server and remove its sockets; it is
    // killed only if 5 s are not enough.
    m_weston.terminate();
    if (!m_weston.waitForFinished(5000)) {
      m_weston.kill();
      m_weston.waitForFinished();
    }
  }
  WestonSession(const WestonSession&) = delete;
  WestonSession& operator=(const WestonSession&) = delete;

  // Waits until weston serves its socket and names its X display; an empty text when it does, else why not.
  QString WaitUntilReady()
  {
    // From "xserver listening on display :1" this captures ":1", which is just the form DISPLAY
    // takes.
    const QRegularExpression listening("xserver listening on display (:\\d+)");
    const bool ready = testing_support::waitFor(
      [&] {
        const QString log = QString::fromUtf8(readLog());
        if (const QRegularExpressionMatch m = listening.match(log); m.hasMatch())
          m_xDisplay = m.captured(1);
        // Both are needed: the X display for the program and the socket for the screenshots.
        // Either can come first, so a display name once found is kept while the polling goes on. A
        // weston that has ended stops the wait early.
        return (!m_xDisplay.isEmpty() && QFile::exists(QDir(m_runtime).filePath(kSocket))) ||
               m_weston.state() == QProcess::NotRunning;
      },
      15000);
    // This comes before the look at `ready`, since the wait also succeeds when weston has ended.
    if (m_weston.state() == QProcess::NotRunning)
      return "weston did not start: " + m_weston.errorString() + "\n" + QString::fromUtf8(readLog());
    if (!ready)
      return "weston named no X display and served no socket in 15 s:\n" + QString::fromUtf8(readLog());
    return {};
  }

  // What a Wayland session sets for the programs it starts, with or without its X display.
  QProcessEnvironment Environment(bool withXDisplay) const
  {
    // Starts from the test's own environment and replaces what belongs to the session. A platform
    // request is removed, so a test that wants one inserts it afterwards. Call this with an X
    // display only after WaitUntilReady has found its name.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_SESSION_TYPE", "wayland");
    env.insert("WAYLAND_DISPLAY", kSocket);
    env.insert("XDG_RUNTIME_DIR", m_runtime);
    env.remove("QT_QPA_PLATFORM");
    if (withXDisplay)
      env.insert("DISPLAY", m_xDisplay);
    else
      env.remove("DISPLAY");
    return env;
  }

  QString XDisplay() const { return m_xDisplay; }

  // The whole Wayland screen as weston composes it; a null image when none could be taken.
  QImage Screenshot() const
  {
    QProcess shooter;
    shooter.setProcessEnvironment(Environment(false));
    // The screenshooter writes its file into the current directory, so it gets one where nothing
    // else is written.
    shooter.setWorkingDirectory(m_shots);
    shooter.start("weston-screenshooter", QStringList());
    // Weston may not answer while it is still busy; the null image lets the caller simply try
    // again.
    if (!shooter.waitForFinished(5000)) {
      shooter.kill();
      shooter.waitForFinished();
      return {};
    }
    QImage shot;
    QDir shots(m_shots);
    // The file's name is not known beforehand, so it is found by pattern. Removing it after
    // loading keeps the next call from returning an old picture. Without a file, or with one that
    // cannot be read, the image stays null.
    for (const QString& name : shots.entryList({"wayland-screenshot-*.png"}, QDir::Files)) {
      shot.load(shots.filePath(name));
      shots.remove(name);
    }
    return shot;
  }

private:
  QByteArray readLog() const
  {
    QFile log(m_log);
    // Weston may not have created its log yet. The empty text then matches nothing, and the caller
    // polls on.
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
  }

  // Serves as weston's socket switch and as the clients' WAYLAND_DISPLAY, so both sides always
  // agree. It is a bare name, looked up in XDG_RUNTIME_DIR.
  inline static const QString kSocket = "orvex-test-wayland";
  QString m_runtime;
  QString m_shots;
  QString m_log;
  QString m_xDisplay;
  QProcess m_weston;
};

bool near(QRgb a, QRgb b)
{
  // Each channel may be off by 8. For a wanted (220, 0, 0), the pixel (212, 8, 0) still counts and
  // (211, 0, 0) does not.
  return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 && std::abs(qBlue(a) - qBlue(b)) <= 8;
}

// The colours of the fixture that the shot lacks, with the view's dark blue background.
QStringList missingColours(const QImage& shot)
{
  const QRgb wanted[] = {qRgb(0, 0, 128), qRgb(220, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 230), qRgb(250, 220, 0)};
  QStringList missing;
  for (const QRgb colour : wanted) {
    bool found = false;
    // Every second pixel in both directions is enough, as any patch of two by two pixels is hit.
    // For a screen of 1600 by 1200 that makes at most 480000 looks per colour, and both loops stop
    // at the first match.
    for (int y = 0; y < shot.height() && !found; y += 2)
      for (int x = 0; x < shot.width() && !found; x += 2)
        found = near(shot.pixel(x, y), colour);
    if (!found)
      missing << QColor(colour).name();
  }
  return missing;
}

class WaylandSession : public ::testing::Test {
protected:
  void SetUp() override
  {
    const QString why = m_session.WaitUntilReady();
    // A fatal failure here makes googletest skip the test body; the fixture is still destroyed,
    // and weston is stopped with it.
    ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
  }
  WestonSession m_session;
};

TEST_F(WaylandSession, ThePictureShowsOnTheWaylandScreenWhateverPlatformWasAsked)
{
  const QString bitmap = testing_support::scratchPath("wayland.bmp");
  ASSERT_TRUE(testing_support::writeBmp(bitmap, testing_support::quadrantImage(320, 240)));
  const struct {
    const char* request; // QT_QPA_PLATFORM, or null for none
    const char* note;    // what standard error says about it, or empty
  } cases[] = {
    {nullptr, ""},
    {"wayland", "orvex: showing pictures through XWayland: QT_QPA_PLATFORM=wayland is not used\n"},
  };
  for (const auto& c : cases) {
    const char* name = c.request ? c.request : "no request";
    QProcessEnvironment env = m_session.Environment(true);
    if (c.request)
      env.insert("QT_QPA_PLATFORM", c.request);
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(orvex(), {bitmap});
    ASSERT_TRUE(program.waitForStarted()) << name;
    QImage shot;
    QStringList missing;
    const bool shown = testing_support::waitFor(
      [&] {
        shot = m_session.Screenshot();
        // A null image has no pixels and would be reported as lacking each colour. The text of its
        // own tells a missing screenshot from a wrong picture.
        missing = shot.isNull() ? QStringList{"every colour: no screenshot"} : missingColours(shot);
        return missing.isEmpty() || program.state() == QProcess::NotRunning;
      },
      20000);
    // The wait also ends well when the program has died, so the list of missing colours is checked
    // too. The screenshot is saved only when this fails.
    EXPECT_TRUE(shown && missing.isEmpty())
      << name << ": the Wayland screen lacks " << qPrintable(missing.join(", ")) << " after 20 s; screenshot "
      << qPrintable(shot.isNull() ? "none" : testing_support::saveArtifact(shot, QString("wayland-") + name));
    EXPECT_EQ(program.state(), QProcess::Running) << name;
    program.kill();
    program.waitForFinished();
    // Read after the process has ended, so the text is complete. The comparison is exact: without
    // a request the program must print nothing at all.
    EXPECT_EQ(program.readAllStandardError().toStdString(), c.note) << name;
  }
}

// The X windows of the session's X server whose name matches the pattern.
QStringList xWindows(const QString& display, const QString& pattern)
{
  QProcess xdotool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The search goes to the session's own X server, which has no windows from outside the test.
  // That makes a process id unnecessary; the pattern is a regular expression.
  env.insert("DISPLAY", display);
  xdotool.setProcessEnvironment(env);
  xdotool.start("xdotool", {"search", "--onlyvisible", "--name", pattern});
  xdotool.waitForFinished(5000);
  return QString::fromUtf8(xdotool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

TEST_F(WaylandSession, PrintingAndTheShellHandOverWorkAsOnX)
{
  const QString first = testing_support::scratchPath("first.bmp");
  const QString second = testing_support::scratchPath("second.bmp");
  const QString pdf = testing_support::scratchPath("wayland.pdf");
  ASSERT_TRUE(testing_support::writeBmp(first, testing_support::quadrantImage(64, 48)));
  ASSERT_TRUE(testing_support::writeBmp(second, testing_support::quadrantImage(48, 64)));
  const QProcessEnvironment env = m_session.Environment(true);

  QProcess print;
  print.setProcessEnvironment(env);
  print.start(orvex(), {"--print-to", pdf, first});
  ASSERT_TRUE(print.waitForFinished(20000)) << "--print-to did not end in 20 s";
  EXPECT_EQ(print.exitCode(), 0) << print.readAllStandardError().constData();
  // The size of a file that does not exist is 0, so this covers a missing PDF as well as an empty
  // one.
  EXPECT_GT(QFileInfo(pdf).size(), 0);

  QProcess running;
  running.setProcessEnvironment(env);
  running.start(orvex(), {"--shell-open", first});
  // The second start must come only when the first one is up, or there might be no instance yet to
  // take the file. The escaped dot and the anchors make the pattern fit the whole title and
  // nothing longer.
  ASSERT_TRUE(
    testing_support::waitFor([&] { return !xWindows(m_session.XDisplay(), "^Orvex - first\\.bmp$").isEmpty(); }, 15000))
    << "the first start showed no window in 15 s";
  QProcess handOver;
  handOver.setProcessEnvironment(env);
  handOver.start(orvex(), {"--shell-open", second});
  // A start that has handed its file over ends. One that became a second instance would keep
  // running and fail here.
  ASSERT_TRUE(handOver.waitForFinished(10000)) << "the second start did not end in 10 s";
  EXPECT_EQ(handOver.exitCode(), 0);
  EXPECT_TRUE(testing_support::waitFor(
    [&] { return !xWindows(m_session.XDisplay(), "^Orvex - second\\.bmp$").isEmpty(); }, 10000))
    << "the running instance did not open the handed-over file in 10 s";
  // The viewer does not end on its own, and it has to go before the fixture stops the X server
  // under it.
  running.kill();
  running.waitForFinished();
}

TEST_F(WaylandSession, WithoutAnXDisplayEveryModeSaysSoInOneLineAndEndsWithStatusOne)
{
  const QString bitmap = testing_support::scratchPath("nox.bmp");
  ASSERT_TRUE(testing_support::writeBmp(bitmap, testing_support::quadrantImage(8, 8)));
  const struct {
    const char* mode;
    QStringList args;
  } modes[] = {
    {"a file", {bitmap}},
    {"print to", {"--print-to", testing_support::scratchPath("nox.pdf"), bitmap}},
  };
  // The empty request leaves the variable out, because Environment has already removed it.
  for (const char* request : {"", "wayland"}) {
    QProcessEnvironment env = m_session.Environment(false);
    if (*request)
      env.insert("QT_QPA_PLATFORM", request);
    for (const auto& m : modes) {
      QProcess program;
      program.setProcessEnvironment(env);
      program.start(orvex(), m.args);
      ASSERT_TRUE(program.waitForFinished(10000)) << m.mode << " did not end in 10 s";
      EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << m.mode << " with request '" << request << "'";
      EXPECT_EQ(program.exitCode(), 1) << m.mode << " with request '" << request << "'";
      // The same single line is expected with and without a request. With "wayland" the note about
      // an unused platform must therefore not appear in addition.
      EXPECT_EQ(program.readAllStandardError().toStdString(),
                "orvex: this Wayland session has no X display (XWayland) to show pictures on\n")
        << m.mode << " with request '" << request << "'";
    }
  }
  // Checked after all four starts: a refused print must not leave even an empty output file
  // behind.
  EXPECT_FALSE(QFile::exists(testing_support::scratchPath("nox.pdf")));
}

} // namespace
