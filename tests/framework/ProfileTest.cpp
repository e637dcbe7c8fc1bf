/*
 * Checks how a stored profile is opened, judged, set aside, read and written back. A case puts
 * bytes, a link, a fifo or a lock at the path profilePath works out, opens a profile there, reads
 * the look, writes another and mostly opens a further profile to read it again. Work that could
 * block runs through runBounded. The fallback handed to GetInt is 214 and the stored looks differ
 * from it, so 214 means that nothing stored was used. The files outlive each profile object, so
 * every case has an application name of its own.
 */
#include "framework/profile/Profile.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QPoint>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const QString kKey = QStringLiteral("Local AppWizard-Generated Applications");

// Works out the expected place without asking the profile. XDG_CONFIG_HOME has to be set: with an
// empty value the path would be relative to the working directory.
QString profilePath(const QString& app)
{
  return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(kKey + "/" + app + ".conf");
}

// Creates the folders above the file and replaces what the file held. The assertion needs a void
// function and leaves only this helper, so the calling test runs on after a failure.
void writeFile(const QString& path, const QByteArray& bytes)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray fileBytes(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The path as the bytes the POSIX calls take. Callers use constData() within the same expression,
// while the temporary array still lives.
QByteArray native(const QString& path)
{
  return QFile::encodeName(path);
}

// The kind of what stands at path, links not followed; 0 when nothing does.
mode_t entryKind(const QString& path)
{
  struct stat entry {};
  return ::lstat(native(path).constData(), &entry) == 0 ? entry.st_mode & S_IFMT : 0;
}

// Runs work on a thread of its own and waits a bounded time for it: one that does not return by
// then fails the test, and unblock() lets it go, so that a hang fails instead of stalling the suite.
void runBounded(const std::function<void()>& work, const std::function<void()>& unblock)
{
  std::packaged_task<void()> task(work);
  // The future has to be taken before the task moves into the thread.
  std::future<void> done = task.get_future();
  std::thread worker(std::move(task));
  if (done.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    // A failure that does not return, so the thread is still unblocked and joined below.
    ADD_FAILURE() << "the profile hangs: no return within 30 s";
    unblock();
  }
  // Joined on both paths, because the work refers to the caller's local variables and must not
  // outlive them.
  worker.join();
}

// What a start sees of a profile, and how a write at once after it goes.
struct Start {
  int look = 0;
  // Where the profile moved what it could not use; empty when it moved nothing.
  QString setAside;
  QString notSaved;
  bool written = false;
  // Read from the same profile object, so it shows the value in memory even when the write failed.
  int lookAfterWrite = 0;
};

Start startAndWriteLook(const QString& app, int look)
{
  fw::Profile profile(kKey, app);
  // Braced values are evaluated from left to right, so all three describe the profile before the
  // write below.
  Start start{profile.GetInt("Workspace", "ApplicationLook", 214), profile.SetAsidePath(), profile.NotSavedMessage()};
  start.written = profile.WriteInt("Workspace", "ApplicationLook", look);
  start.lookAfterWrite = profile.GetInt("Workspace", "ApplicationLook", 214);
  return start;
}

// A regular file of another user, that the test cannot harm: as root one made for that, else one
// of the system's that the test may not write.
QString anotherUsersFile()
{
  // Root could write to the system's file, so only other users get that one.
  if (::geteuid() != 0)
    return QStringLiteral("/etc/passwd");
  const QString path = testing_support::writeScratchFile("of another user.conf", "[Workspace]\nApplicationLook=215\n");
  // Giving a file away can be refused even to root, as in some containers; the empty path then
  // tells the caller.
  return ::chown(native(path).constData(), 65534, 65534) == 0 ? path : QString();
}

TEST(Profile, LivesUnderTheRegistryKeyAndTheApplicationTitle)
{
  fw::Profile profile(kKey, "Orvex");
  EXPECT_TRUE(profile.WriteInt("Workspace", "ApplicationLook", 217));
  EXPECT_EQ(profile.FileName(), profilePath("Orvex"));
  EXPECT_EQ(fw::Profile(kKey, "Orvex").GetInt("Workspace", "ApplicationLook", 214), 217);
  EXPECT_EQ(fw::Profile(kKey, "Orvex").GetInt("Workspace", "Missing", 214), 214);
}

TEST(Profile, AnUnreadableOrDamagedProfileIsSetAsideAndTheDefaultsUsed)
{
  // Qt reads all but the first without an error, and its next write would replace them.
  const struct {
    const char* app;
    // A byte array, since some cases hold NUL bytes and give their length: in "NulBytes" the two
    // lines take 12 + 20 bytes and the four NULs make 36.
    QByteArray bytes;
  } cases[] = {
    {"Damaged", "[Workspace\nApplicationLook=300\n\x01\x02\xff"},
    {"NulBytes", QByteArray("[Workspace]\nApplicationLook=216\n\0\0\0\0", 36)},
    {"NulInAKey", QByteArray("[Workspace]\nApplication\0Look=216\n", 33)},
    {"UnterminatedSection", "[Workspace]\nApplicationLook=216\n[Recent File List\nFile1=/tmp/a.bmp\n"},
    {"CommentInASection", "[Work;space]\nApplicationLook=216\n"},
    {"Garbage", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20)},
    {"NoKeyValueLine", "[Workspace]\nApplicationLook=216\nthis is no setting\n"},
    {"NotUtf8", "[Workspace]\nApplicationLook=216\nName=\xff\xfe\n"},
    {"ControlCharacters", "[Workspace]\nApplicationLook=216\x1b[0m\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.app);
    writeFile(profilePath(c.app), c.bytes);
    // The first name for a file set aside is already taken, so the profile has to go on to
    // ".corrupt.1" and leave the older one alone.
    writeFile(profilePath(c.app) + ".corrupt", "an older one");

    fw::Profile profile(kKey, c.app);
    // Most of these files have a readable look of 216, yet the default comes back: a damaged file
    // is refused whole, not used in part.
    EXPECT_EQ(profile.GetInt("Workspace", "ApplicationLook", 214), 214);
    EXPECT_EQ(profile.SetAsidePath(), profilePath(c.app) + ".corrupt.1");
    EXPECT_EQ(fileBytes(profile.SetAsidePath()), c.bytes);
    EXPECT_EQ(fileBytes(profilePath(c.app) + ".corrupt"), "an older one");

    EXPECT_TRUE(profile.WriteInt("Workspace", "ApplicationLook", 212));
    EXPECT_TRUE(profile.NotSavedMessage().isEmpty());
    // The write has put a good file in place, so the next start has nothing to set aside.
    fw::Profile next(kKey, c.app);
    EXPECT_TRUE(next.SetAsidePath().isEmpty());
    EXPECT_EQ(next.GetInt("Workspace", "ApplicationLook", 214), 212);
  }
}

TEST(Profile, ProfilesAsQtWritesThemAndAsPeopleEditThemAreKept)
{
  // Qt's own, with values it escapes, quotes or marks with their type.
  {
    // The block ends this profile before the file is opened again below.
    fw::Profile profile(kKey, "Written");
    QSettings& s = profile.Settings();
    s.setValue("Recent File List/File1", "/tmp/a b=c;#[x].bmp");
    s.setValue("Workspace/Escaped", QString("tab\tline\nquote\"back\\ \u00e9\u4e2d"));
    s.setValue("Workspace/Spaced", "  spaced  ");
    // The comma inside an entry and the empty last entry both have to survive a format that
    // separates entries by commas.
    s.setValue("Workspace/List", QStringList{"a", "b, c", ""});
    s.setValue("Workspace/Bytes", QByteArray("\0\x01\xff\n[x]", 7));
    s.setValue("Workspace/Point", QPoint(3, -4));
    s.setValue("Odd [key]/=;#%", 1);
    ASSERT_TRUE(profile.WriteInt("Workspace", "ApplicationLook", 216));
  }
  fw::Profile written(kKey, "Written");
  EXPECT_TRUE(written.SetAsidePath().isEmpty()) << fileBytes(profilePath("Written")).constData();
  QSettings& s = written.Settings();
  EXPECT_EQ(s.value("Recent File List/File1").toString(), "/tmp/a b=c;#[x].bmp");
  EXPECT_EQ(s.value("Workspace/Escaped").toString(), QString("tab\tline\nquote\"back\\ \u00e9\u4e2d"));
  EXPECT_EQ(s.value("Workspace/Spaced").toString(), "  spaced  ");
  EXPECT_EQ(s.value("Workspace/List").toStringList(), (QStringList{"a", "b, c", ""}));
  EXPECT_EQ(s.value("Workspace/Bytes").toByteArray(), QByteArray("\0\x01\xff\n[x]", 7));
  EXPECT_EQ(s.value("Workspace/Point").toPoint(), QPoint(3, -4));
  EXPECT_EQ(s.value("Odd [key]/=;#%").toInt(), 1);
  EXPECT_EQ(written.GetInt("Workspace", "ApplicationLook", 214), 216);

  // Forms the check must not take for damage. In "ValueGoesOn" the line "second" has no equals
  // sign but continues the value above it, unlike the stray line of "NoKeyValueLine".
  const struct {
    const char* app;
    QByteArray bytes;
    int look;
  } edited[] = {
    {"Commented", "; made by hand\n# and kept\n\n[Workspace]\n\nApplicationLook = 216 ; the look\n\n", 216},
    {"Crlf", "[Workspace]\r\nApplicationLook=216\r\n", 216},
    {"ByteOrderMark", "\xef\xbb\xbf[Workspace]\nName=\xc3\xa9t\xc3\xa9\nApplicationLook=216\n", 216},
    {"ValueGoesOn", "[Workspace]\nNote=first \\\nsecond\nApplicationLook=216", 216},
    {"Empty", "", 214},
  };
  for (const auto& c : edited) {
    SCOPED_TRACE(c.app);
    writeFile(profilePath(c.app), c.bytes);
    fw::Profile profile(kKey, c.app);
    EXPECT_TRUE(profile.SetAsidePath().isEmpty());
    EXPECT_EQ(profile.GetInt("Workspace", "ApplicationLook", 214), c.look);
  }
}

TEST(Profile, AProfileThatIsNoRegularFileOfTheUsersIsSetAsideAsItIsAndNeverWaitedFor)
{
  // Opening a fifo to read waits until somebody opens it to write, so a profile that simply opened
  // its path would hang here.
  const QString fifo = testing_support::scratchPath("a fifo");
  ASSERT_EQ(::mkfifo(native(fifo).constData(), 0600), 0);
  const QString foreign = anotherUsersFile();
  ASSERT_FALSE(foreign.isEmpty()) << "cannot give a file to another user";
  const QByteArray foreignBytes = fileBytes(foreign);
  const struct {
    const char* app;
    std::function<bool(const QString&)> make;
  } cases[] = {
    {"Fifo", [](const QString& p) { return ::mkfifo(native(p).constData(), 0600) == 0; }},
    {"Folder", [](const QString& p) { return QDir().mkpath(p + "/inside"); }},
    {"LinkToAFifo", [&](const QString& p) { return QFile::link(fifo, p); }},
    {"LinkToNothing", [](const QString& p) { return QFile::link(testing_support::scratchPath("nothing"), p); }},
    {"LinkToAnotherUsersFile", [&](const QString& p) { return QFile::link(foreign, p); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.app);
    const QString path = profilePath(c.app);
    // Neither mkfifo nor link creates the folders above its path.
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(c.make(path));
    // Taken before the profile moves the entry. For the links it is the kind of the link itself,
    // so the comparison below shows that the link moved and not its target.
    const mode_t kind = entryKind(path);

    Start start;
    // To unblock, the fifo is opened for writing, which releases a waiting reader; O_NONBLOCK
    // keeps that open from waiting in its turn.
    runBounded([&] { start = startAndWriteLook(c.app, 212); },
               [&] { ::close(::open(native(path).constData(), O_WRONLY | O_NONBLOCK)); });
    EXPECT_EQ(start.look, 214);
    EXPECT_EQ(start.setAside, path + ".corrupt");
    EXPECT_EQ(entryKind(path + ".corrupt"), kind) << "moved as it was";
    EXPECT_TRUE(start.written);
    EXPECT_EQ(entryKind(path), S_IFREG);
    EXPECT_EQ(fw::Profile(kKey, c.app).GetInt("Workspace", "ApplicationLook", 214), 212);
  }
  // What the links pointed at stays as it was.
  EXPECT_EQ(entryKind(fifo), S_IFIFO);
  EXPECT_EQ(fileBytes(foreign), foreignBytes);
}

TEST(Profile, ALinkToAFileOfTheUsersIsFollowedAndStaysALink)
{
  const QString target = testing_support::writeScratchFile("kept elsewhere.conf", "[Workspace]\nApplicationLook=215\n");
  QDir().mkpath(QFileInfo(profilePath("Linked")).path());
  ASSERT_TRUE(QFile::link(target, profilePath("Linked")));

  fw::Profile profile(kKey, "Linked");
  EXPECT_TRUE(profile.SetAsidePath().isEmpty());
  EXPECT_EQ(profile.GetInt("Workspace", "ApplicationLook", 214), 215);
  EXPECT_TRUE(profile.WriteInt("Workspace", "ApplicationLook", 211));
  // Saving by renaming a new file over this path would have left a regular file here and the old
  // look in the target.
  EXPECT_EQ(entryKind(profilePath("Linked")), S_IFLNK);
  EXPECT_TRUE(fileBytes(target).contains("ApplicationLook=211"));
}

TEST(Profile, ALockPathThatIsNoLockFileIsSetAsideAndTheProfileKept)
{
  writeFile(profilePath("LockFolder"), "[Workspace]\nApplicationLook=216\n");
  const QString lock = profilePath("LockFolder") + ".lock";
  // The folder has something in it, so it cannot be removed as an empty one, and finding "inside"
  // under the new name shows that it moved whole.
  ASSERT_TRUE(QDir().mkpath(lock + "/inside"));

  Start start;
  // Removing the folder frees the lock path, which would end a wait for it.
  runBounded([&] { start = startAndWriteLook("LockFolder", 212); }, [&] { QDir(lock).removeRecursively(); });
  EXPECT_EQ(start.look, 216);
  EXPECT_TRUE(start.notSaved.isEmpty()) << qPrintable(start.notSaved);
  EXPECT_TRUE(start.written);
  EXPECT_TRUE(QFileInfo::exists(lock + ".corrupt/inside"));
  EXPECT_EQ(fw::Profile(kKey, "LockFolder").GetInt("Workspace", "ApplicationLook", 214), 212);
}

TEST(Profile, WhileAnotherProgramHoldsTheLockTheSettingsStayInMemoryAndTheFileAsItWas)
{
  writeFile(profilePath("Held"), "[Workspace]\nApplicationLook=216\n");
  const QByteArray before = fileBytes(profilePath("Held"));
  QLockFile held(profilePath("Held") + ".lock");
  // Held by this running process, so the lock is not one left behind and the profile may not take
  // it away.
  ASSERT_TRUE(held.lock());

  Start start;
  runBounded([&] { start = startAndWriteLook("Held", 212); }, [&] { held.unlock(); });
  EXPECT_EQ(start.look, 216) << "what the profile holds is still read";
  EXPECT_TRUE(start.notSaved.contains("Settings will not be saved")) << qPrintable(start.notSaved);
  EXPECT_TRUE(start.notSaved.contains(profilePath("Held") + ".lock")) << qPrintable(start.notSaved);
  EXPECT_FALSE(start.written);
  EXPECT_EQ(start.lookAfterWrite, 212) << "kept in memory";
  EXPECT_EQ(fileBytes(profilePath("Held")), before);

  held.unlock();
  // A new profile on the same path can write once the lock is free.
  EXPECT_TRUE(startAndWriteLook("Held", 212).written);
  EXPECT_EQ(fw::Profile(kKey, "Held").GetInt("Workspace", "ApplicationLook", 214), 212);
}

TEST(Profile, AWriteThatFindsTheDiskFullFailsLeavesTheFileAsItWasAndGoesOutOnceThereIsRoom)
{
  fw::Profile profile(kKey, "FullDisk");
  ASSERT_TRUE(profile.WriteString("Workspace", "Note", "kept"));
  const QByteArray before = fileBytes(profilePath("FullDisk"));
  ASSERT_TRUE(before.contains("Note=kept"));
  const QString longNote(200, 'x');
  {
    // The limit is smaller than the file already there, so no complete new version can be written
    // while this object lives.
    const testing_support::FileSizeLimit full(16);
    EXPECT_FALSE(profile.WriteString("Workspace", "Note", longNote));
  }
  EXPECT_EQ(fileBytes(profilePath("FullDisk")), before);
  // Writes a different entry on purpose: the long note that failed before has to go out along with
  // it.
  EXPECT_TRUE(profile.WriteString("Workspace", "Other", "1"));
  EXPECT_TRUE(fileBytes(profilePath("FullDisk")).contains("Note=" + longNote.toLatin1()));
}

TEST(Profile, ALockLeftByAKilledWriterIsTakenAwayAtTheNextStart)
{
  // Killed right after creating the lock file, or after filling it in: either way the writer is gone.
  const struct {
    const char* app;
    // What QLockFile stores: process id, application name and host name. The id is above the
    // highest Linux gives out, and the host has to be this one, because only there can the writer
    // be found dead.
    QByteArray lock;
  } cases[] = {{"KilledEarly", ""}, {"KilledLate", "999999999\nOrvex\n" + QSysInfo::machineHostName().toUtf8() + "\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.app);
    writeFile(profilePath(c.app), "[Workspace]\nApplicationLook=216\n");
    writeFile(profilePath(c.app) + ".lock", c.lock);

    fw::Profile profile(kKey, c.app);
    // Checked before any write, so it is opening the profile that clears the lock.
    EXPECT_FALSE(QFileInfo::exists(profilePath(c.app) + ".lock")) << "writes would wait for the lock to age";
    EXPECT_EQ(profile.GetInt("Workspace", "ApplicationLook", 214), 216);
    EXPECT_TRUE(profile.WriteInt("Workspace", "ApplicationLook", 211));
    EXPECT_EQ(fw::Profile(kKey, c.app).GetInt("Workspace", "ApplicationLook", 214), 211);
  }
}

} // namespace
