/*
 * Tests the local socket through which a newly started program hands its file paths to an instance
 * that already runs. A server claims the role, listens and then serves, in that order; a client
 * encodes its paths, sends them and reports whether they were delivered, refused or met no server.
 * The server works from the event loop of the test's thread, so client calls that wait for its
 * answer run on a second thread, and a client of another user runs in a child process. The fixture
 * restores the environment that decides where the socket lies.
 */
#include "framework/app/ShellOpenChannel.h"

#include "framework/core/FileNames.h"
#include "framework/core/TestSeams.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using fw::ShellOpenChannel;
using HandOverResult = fw::ShellOpenChannel::HandOverResult;
using StartRole = fw::ShellOpenChannel::StartRole;

namespace {

TEST(ShellOpenRequest, RoundTripsAndRejectsMalformedRequests)
{
  // Set before any name is encoded or decoded: the \xff byte below must survive the way into a
  // QString and back.
  fw::UseByteExactFileNames();
  QStringList paths;
  bool complete = false;
  // A name that is not UTF-8 travels as its bytes.
  const QStringList sent{"/tmp/a b.bmp", QString::fromUtf8("/tmp/ünïcode.bmp"), QFile::decodeName("/tmp/bad\xff.bmp")};
  const QByteArray request = fw::EncodeShellOpenRequest(sent);
  ASSERT_TRUE(fw::ParseShellOpenRequest(request, paths, complete));
  EXPECT_TRUE(complete);
  EXPECT_EQ(paths, sent);
  EXPECT_EQ(QFile::encodeName(paths.value(2)), QByteArray("/tmp/bad\xff.bmp"));

  // Incomplete is not malformed: more bytes may come.
  EXPECT_TRUE(fw::ParseShellOpenRequest(request.left(request.size() - 3), paths, complete));
  // The return value and complete answer different questions. With three bytes cut off, nothing is
  // wrong yet, so the parser returns true and a reader knows to wait for more.
  EXPECT_FALSE(complete);

  // Each row must make the parser return false, not just leave complete unset, since further bytes
  // could not mend it. The count row ends right after its count: taken as incomplete, it would
  // keep a reader waiting for paths that never come.
  const struct {
    const char* what;
    QByteArray bytes;
  } malformed[] = {
    {"relative path", fw::EncodeShellOpenRequest({"a.bmp"})},
    {"no paths", fw::EncodeShellOpenRequest({})},
    {"trailing garbage", request + "xyz"},
    {"wrong version", QByteArray(1, '\x01') + request.mid(1)},
    {"absurd count", QByteArray::fromHex("02ffffffff")},
    {"a path longer than the system allows", fw::EncodeShellOpenRequest({"/" + QString(PATH_MAX, 'a')})},
    {"a path with a zero byte", fw::EncodeShellOpenRequest({QStringLiteral("/tmp/a") + QChar(0) + "b.bmp"})},
  };
  for (const auto& m : malformed)
    EXPECT_FALSE(fw::ParseShellOpenRequest(m.bytes, paths, complete)) << m.what;
}

// Tests here may change the environment and the failure seams, both of which outlast a test in the
// same process, so the fixture puts them back.
class ShellOpenChannelTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // An unset variable is saved as a null array and an empty one as a non-null array. TearDown
    // uses that difference to choose between unsetting and setting.
    for (const char* name : kPlaces)
      m_saved.append(qgetenv(name));
  }
  void TearDown() override
  {
    fw::seams::Reset();
    // Done before the variables are restored, because the path depends on them: afterwards it
    // could name another directory and the test's socket would stay behind. An empty path means
    // there was no usable directory.
    if (const QString socket = ShellOpenChannel::SocketPath(); !socket.isEmpty())
      QFile::remove(socket);
    for (int i = 0; i < m_saved.size(); ++i)
      m_saved[i].isNull() ? qunsetenv(kPlaces[i]) : qputenv(kPlaces[i], m_saved[i]);
  }
  // m_saved follows this order, and TearDown pairs the two by index.
  static constexpr const char* kPlaces[] = {"XDG_RUNTIME_DIR", "TMPDIR", "XDG_CACHE_HOME"};
  QList<QByteArray> m_saved;
};

// Runs a call that blocks until a server answers on a thread of its own, as a second process
// would, while this thread's event loop serves. The call must end by itself within timeoutMs.
template <class Result>
Result whileServing(const std::function<Result()>& call, int timeoutMs = 15000)
{
  // Written by the client thread and polled by this one, hence atomic. The result itself needs no
  // lock, as it is read only after the join.
  std::atomic<bool> done = false;
  Result result{};
  std::thread client([&] {
    result = call();
    done = true;
  });
  // The wait has to come before the join. Joining first would stop the event loop that serves the
  // client, and the call could end only by its own timeout.
  const bool ended = testing_support::waitFor([&] { return done.load(); }, timeoutMs);
  // Joined even when the wait failed, since destroying a joinable std::thread ends the whole
  // program. A call that never returns therefore hangs here.
  client.join();
  EXPECT_TRUE(ended) << "the client did not end within " << timeoutMs << " ms";
  return result;
}

TEST_F(ShellOpenChannelTest, HandsPathsToTheServingInstanceAndOnlyOneServes)
{
  ShellOpenChannel server;
  ASSERT_TRUE(server.Listen());
  server.Serve();
  EXPECT_EQ(QFileInfo(ShellOpenChannel::SocketPath()).permissions() & (QFile::ReadOther | QFile::WriteOther), 0);
  ShellOpenChannel second;
  EXPECT_FALSE(second.Listen()); // the lock keeps a second instance from taking over

  // Set up before the paths are handed over, as a spy records only signals sent after it was made.
  QSignalSpy opened(&server, &ShellOpenChannel::openRequested);
  const HandOverResult result = whileServing<HandOverResult>([] {
    return ShellOpenChannel::HandOver({"/tmp/one.bmp", "/tmp/two.bmp"}, 5000);
  });
  EXPECT_EQ(result, HandOverResult::Delivered);
  // The client's result and the signal reach the test by different ways, so the signal is waited
  // for and not assumed to have come first.
  ASSERT_TRUE(testing_support::waitFor([&] { return opened.count() == 1; })) << "the request never arrived";
  EXPECT_EQ(opened.at(0).at(0).toStringList(), (QStringList{"/tmp/one.bmp", "/tmp/two.bmp"}));
}

TEST_F(ShellOpenChannelTest, IgnoresGarbageAndOversizedRequestsAndKeepsServing)
{
  ShellOpenChannel server;
  ASSERT_TRUE(server.Listen());
  server.Serve();
  QSignalSpy opened(&server, &ShellOpenChannel::openRequested);
  // Two kinds of junk: a short text that is no request at all, and one ten bytes over the largest
  // request the server accepts.
  for (const QByteArray& junk :
       {QByteArray("GET / HTTP/1.0\r\n\r\n"), QByteArray(ShellOpenChannel::kMaxRequestBytes + 10, 'x')}) {
    QLocalSocket socket;
    socket.connectToServer(ShellOpenChannel::SocketPath());
    // Connecting needs no turn of the event loop: the kernel completes it once the socket listens,
    // even before the server accepts.
    ASSERT_TRUE(socket.waitForConnected(1000));
    socket.write(junk);
    socket.waitForBytesWritten(1000);
    // The server lives on this thread, so it can drop the connection only while waitFor lets
    // events run.
    EXPECT_TRUE(testing_support::waitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }))
      << "the server kept a connection that sent garbage";
  }
  EXPECT_EQ(opened.count(), 0);

  QLocalSocket good;
  good.connectToServer(ShellOpenChannel::SocketPath());
  ASSERT_TRUE(good.waitForConnected(1000));
  // Written straight to a socket, without waiting for a reply, so no second thread is needed. The
  // count was 0 after the junk, so the 1 can only be this request.
  good.write(fw::EncodeShellOpenRequest({"/tmp/ok.bmp"}));
  EXPECT_TRUE(testing_support::waitFor([&] { return opened.count() == 1; }))
    << "a good request after garbage went unserved";
}

TEST_F(ShellOpenChannelTest, NeverSendsWhatTheServerWouldDrop)
{
  ShellOpenChannel server;
  ASSERT_TRUE(server.Listen());
  server.Serve();
  QStringList tooMany;
  // The <= is deliberate: it makes kMaxPaths + 1 paths, one more than a request may hold.
  for (int i = 0; i <= ShellOpenChannel::kMaxPaths; ++i)
    tooMany << QStringLiteral("/tmp/%1.bmp").arg(i);
  const struct {
    const char* what;
    QStringList paths;
  } cases[] = {
    {"a path longer than the system allows", {"/" + QString(PATH_MAX, 'a')}},
    {"more paths than a request holds", tooMany},
    {"a relative path", {"a.bmp"}},
  };
  // Called directly and not through whileServing, because the refusal must come from the client's
  // own check of the paths and needs no answer from the server.
  for (const auto& c : cases)
    EXPECT_EQ(ShellOpenChannel::HandOver(c.paths, 2000), HandOverResult::Refused) << c.what;
}

TEST_F(ShellOpenChannelTest, AStartThatFindsAnotherStartingWaitsForItInsteadOfStartingItsOwn)
{
  const struct {
    const char* what;
    bool winnerServes;
    StartRole role;
  } cases[] = {
    {"the start that claimed the serving comes to serve", true, StartRole::HandedOver},
    {"the start that claimed the serving ends before it serves", false, StartRole::Serve},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Held by pointer so that the second case can destroy it halfway, which gives up its claim
    // while the other start is still waiting.
    auto winner = std::make_unique<ShellOpenChannel>();
    ASSERT_TRUE(winner->Claim());
    int opened = 0;
    // Without a receiver object the lambda runs on the thread that emits, so a plain int is enough
    // here.
    QObject::connect(winner.get(), &ShellOpenChannel::openRequested, [&opened] { ++opened; });
    ShellOpenChannel loser;
    std::atomic<bool> done = false;
    StartRole role{};
    std::thread start([&] {
      role = loser.HandOverOrClaim({"/tmp/late.bmp"}, 10000);
      done = true;
    });
    // Far below the 10000 ms the start may wait. One that did not wait for the claim would have
    // finished by now.
    QThread::msleep(200);
    EXPECT_FALSE(done) << "a start gave up while another was starting";
    // Listening, the winner takes no request before it serves.
    ASSERT_TRUE(winner->Listen());
    QThread::msleep(200);
    EXPECT_EQ(opened, 0);
    // Both ways must release the waiting start: serving takes its paths and gives HandedOver,
    // while the end of the winner leaves the role free and gives Serve.
    if (c.winnerServes)
      winner->Serve();
    else
      winner.reset();
    // Longer than the 10000 ms limit given to the start, so its own timeout would show up as a
    // wrong role and not as a hang.
    const bool ended = testing_support::waitFor([&] { return done.load(); }, 15000);
    start.join();
    ASSERT_TRUE(ended) << "the waiting start never ended";
    EXPECT_EQ(role, c.role);
    // With no winner left, the paths stay with the start that now serves, so the winner's signal
    // must not have fired.
    EXPECT_EQ(opened, c.winnerServes ? 1 : 0);
  }
}

TEST_F(ShellOpenChannelTest, NeitherEndTalksToAPeerOfAnotherUser)
{
  const QByteArray request = fw::EncodeShellOpenRequest({"/tmp/theirs.bmp"});
  {
    // The server's side: a request from another user's process is dropped unanswered.
    ShellOpenChannel server;
    ASSERT_TRUE(server.Listen());
    server.Serve();
    QSignalSpy opened(&server, &ShellOpenChannel::openRequested);
    // Makes the peer check fail for a process of this same user, which lets the test run without
    // root.
    fw::seams::SetFailing(fw::seams::Seam::ShellOpenPeerCheck, true);
    QLocalSocket peer;
    peer.connectToServer(ShellOpenChannel::SocketPath());
    ASSERT_TRUE(peer.waitForConnected(1000));
    peer.write(request);
    EXPECT_TRUE(testing_support::waitFor([&] { return peer.state() == QLocalSocket::UnconnectedState; }))
      << "the server kept the connection of another user";
    EXPECT_TRUE(peer.readAll().isEmpty()) << "the server answered another user";
    EXPECT_EQ(opened.count(), 0);
    // The client half below sets the seam again for itself. The block also ends the server here,
    // which leaves the socket's place to the stranger.
    fw::seams::Reset();
  }
  // The client's side: another user's server at the socket gets nothing, and the start opens
  // its files itself.
  QLocalServer stranger;
  // Removes a socket file that may still lie there, since listen fails on a path that exists.
  QLocalServer::removeServer(ShellOpenChannel::SocketPath());
  ASSERT_TRUE(stranger.listen(ShellOpenChannel::SocketPath()));
  // Collects whatever the client sends, so that a single leaked byte shows up at the end.
  QByteArray received;
  QObject::connect(&stranger, &QLocalServer::newConnection, [&] {
    while (QLocalSocket* s = stranger.nextPendingConnection())
      QObject::connect(s, &QLocalSocket::readyRead, [&received, s] { received += s->readAll(); });
  });
  fw::seams::SetFailing(fw::seams::Seam::ShellOpenPeerCheck, true);
  // The stranger accepts on this thread's event loop, hence whileServing.
  EXPECT_EQ(whileServing<HandOverResult>([] { return ShellOpenChannel::HandOver({"/tmp/mine.bmp"}, 2000); }),
            HandOverResult::Refused);
  ShellOpenChannel start;
  // The role is neither HandedOver, as the peer is not trusted with the paths, nor Serve, as the
  // socket's place is taken.
  EXPECT_EQ(whileServing<StartRole>([&] { return start.HandOverOrClaim({"/tmp/mine.bmp"}, 2000); }),
            StartRole::OpenHere);
  // The condition is never true, so this only runs the event loop for 200 ms. Bytes still on their
  // way would be collected before the check.
  testing_support::waitFor([] { return false; }, 200);
  EXPECT_TRUE(received.isEmpty()) << received.constData();
}

// The state of one candidate directory. Unset and Missing both leave the disk alone and differ
// only in whether the runtime variable is set. TooLong is made like Private, as its fault lies in
// the length of the path the test builds.
enum class Place { Unset, Missing, Private, Open, Link, TooLong, Foreign };

// Makes dir in the given state; false when this user cannot (another user's needs root).
bool prepare(const QString& dir, Place place)
{
  const QByteArray native = QFile::encodeName(dir);
  switch (place) {
  case Place::Unset:
  case Place::Missing:
    return true;
  case Place::Link:
    // The target itself is private, so the link is the only reason to turn the directory down.
    return QDir().mkpath(dir + "-target") && ::chmod(QFile::encodeName(dir + "-target"), 0700) == 0 &&
           QFile::link(dir + "-target", dir);
  case Place::Foreign:
    // Only root may give a directory to another user. The false return makes the test skip the row
    // and not fail.
    if (::geteuid() != 0)
      return false;
    return QDir().mkpath(dir) && ::chmod(native, 0700) == 0 && ::chown(native, 65534, 65534) == 0;
  default:
    // Private and TooLong both get 0700 here; Open gets 0755, which lets others enter.
    return QDir().mkpath(dir) && ::chmod(native, place == Place::Open ? 0755 : 0700) == 0;
  }
}

TEST_F(ShellOpenChannelTest, TheSocketLivesOnlyInADirectoryThatIsTheUsersAlone)
{
  // Each row gives the state of the three candidates in their order of preference and the one that
  // must be chosen. In the second row the runtime directory is open to others and the fallback
  // does not exist yet, so the fallback has to be created and used.
  const struct {
    const char* what;
    Place runtime, fallback, cache;
    const char* chosen; // runtime, fallback, cache, or nothing
  } cases[] = {
    {"the runtime directory", Place::Private, Place::Private, Place::Private, "runtime"},
    {"a runtime directory others can enter", Place::Open, Place::Missing, Place::Missing, "fallback"},
    {"a runtime directory that is a link", Place::Link, Place::Private, Place::Private, "fallback"},
    {"a runtime directory too deep for a socket's address", Place::TooLong, Place::Private, Place::Private, "fallback"},
    {"no runtime directory, Qt's fallback left open", Place::Unset, Place::Open, Place::Missing, "cache"},
    {"no runtime directory, Qt's fallback made by another user", Place::Unset, Place::Foreign, Place::Private, "cache"},
    {"nowhere safe", Place::Unset, Place::Link, Place::Open, ""},
  };
  const QString user = QFile::decodeName(::getpwuid(::geteuid())->pw_name);
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets its own base directory, so nothing made for one row can decide the next.
    const QString base = testing_support::scratchPath(QStringLiteral("places-%1").arg(n++));
    // A socket address holds 108 bytes of path on Linux, so a folder name of 110 characters cannot
    // fit, wherever the base lies.
    const QString runtime = base + (c.runtime == Place::TooLong ? "/" + QString(110, 'd') : QStringLiteral("/run"));
    const QString fallback = base + "/tmp/runtime-" + user;
    const QString cache = base + "/cache/orvex-runtime";
    // Only the parents are made here. Whether the candidates themselves exist is part of each row
    // and left to prepare.
    ASSERT_TRUE(QDir().mkpath(base + "/tmp") && QDir().mkpath(base + "/cache"));
    if (!prepare(runtime, c.runtime) || !prepare(fallback, c.fallback) || !prepare(cache, c.cache)) {
      std::printf("skipped \"%s\": needs root to act as another user\n", c.what);
      continue;
    }
    c.runtime == Place::Unset ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("TMPDIR", QFile::encodeName(base + "/tmp"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(base + "/cache"));

    const QString chosen = QString::fromLatin1(c.chosen);
    const QString dir = chosen == "runtime"    ? runtime
                        : chosen == "fallback" ? fallback
                        : chosen == "cache"    ? cache
                                               : QString();
    const QString socketPath = ShellOpenChannel::SocketPath();
    EXPECT_EQ(socketPath, dir.isEmpty() ? QString() : dir + "/orvex-shell-open");
    ShellOpenChannel server;
    EXPECT_EQ(server.Listen(), !dir.isEmpty());
    if (dir.isEmpty()) {
      // Without a directory there is no path to connect to, and the answer is Refused and not
      // NoServer.
      EXPECT_EQ(ShellOpenChannel::HandOver({"/tmp/a.bmp"}, 1000), HandOverResult::Refused);
      continue;
    }
    // A fallback made here is the user's alone.
    struct stat st {};
    // The mask takes in the set-id and sticky bits too, so the mode must be exactly 0700. For a
    // row marked Missing this checks the directory the channel made.
    EXPECT_TRUE(::stat(QFile::encodeName(dir), &st) == 0 && (st.st_mode & 07777) == 0700);
    // Checked before every use: opened up, the directory is no longer used.
    ASSERT_EQ(::chmod(QFile::encodeName(dir), 0755), 0);
    // Only a different answer is asked for: depending on the row it may be the next candidate or
    // an empty path.
    EXPECT_NE(ShellOpenChannel::SocketPath(), socketPath);
  }
}

// The first four values double as the child's exit codes, so the numbers here and in the _exit
// calls must stay in step.
enum class PeerOutcome { Ignored = 0, Answered = 1, NoUser = 2, NoConnection = 3, Lost = 4 };

// Sends request from a child process that runs as another user.
PeerOutcome sendAsAnotherUser(const QString& socketPath, const QByteArray& request)
{
  // Encoded before the fork because it allocates memory: another thread could hold the allocator's
  // lock at that moment, and in the child nobody would ever release it.
  const QByteArray path = QFile::encodeName(socketPath);
  const pid_t child = fork();
  if (child == 0) {
    // Only system calls from here on: the child of a threaded process may do no more.
    if (setgid(65534) != 0 || setuid(65534) != 0)
      _exit(2);
    // The zeroed address and the copy of at most one byte less than the field keep the path
    // terminated.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::min<size_t>(path.size(), sizeof address.sun_path - 1));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      _exit(3);
    // The server may drop the connection before the request is out: that is a refusal too.
    signal(SIGPIPE, SIG_IGN);
    // _exit is used throughout because exit would run the parent's cleanup handlers and flush its
    // buffers a second time.
    if (write(fd, request.constData(), size_t(request.size())) != request.size())
      _exit(0);
    char ack = 0;
    // One byte read counts as an answer. End of stream or an error means the server hung up
    // without one, which gives 0, Ignored.
    _exit(read(fd, &ack, 1) == 1 ? 1 : 0);
  }
  int status = 0;
  // WNOHANG makes this a poll, so the event loop keeps running and the server can deal with the
  // child meanwhile. A blocking wait would stall both.
  if (!testing_support::waitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, 10000)) {
    ADD_FAILURE() << "the other user's process did not end within 10 s";
    ::kill(child, SIGKILL);
    // A killed child still has to be collected, or it would remain as a zombie. This wait may
    // block, as SIGKILL cannot be ignored.
    waitpid(child, &status, 0);
    return PeerOutcome::Lost;
  }
  return PeerOutcome(WIFEXITED(status) ? WEXITSTATUS(status) : int(PeerOutcome::Lost));
}

// The real peer check against a real second user (the seam stands in for one elsewhere).
TEST_F(ShellOpenChannelTest, ServesOnlyTheSameUser)
{
  if (getuid() != 0)
    GTEST_SKIP() << "needs root to act as another user";
  ShellOpenChannel server;
  ASSERT_TRUE(server.Listen());
  server.Serve();
  QSignalSpy opened(&server, &ShellOpenChannel::openRequested);
  // The socket's own permissions already keep others out; opened up, the peer check still must.
  const QString socketPath = ShellOpenChannel::SocketPath();
  const QString runtime = QFileInfo(socketPath).path();
  // Reaching a socket needs the right to pass through the directories above it, so the parent is
  // opened along with the runtime directory.
  const QStringList dirs{runtime, QFileInfo(runtime).path()};
  std::vector<QFile::Permissions> saved;
  for (const QString& dir : dirs) {
    saved.push_back(QFile::permissions(dir));
    QFile::setPermissions(dir, saved.back() | QFile::ExeOther);
  }
  // One hex digit each for owner, user, group and other in Qt's flags, so everybody may connect.
  QFile::setPermissions(socketPath, QFile::Permissions(0x7777));
  const PeerOutcome outcome = sendAsAnotherUser(socketPath, fw::EncodeShellOpenRequest({"/tmp/theirs.bmp"}));
  // Handles what is still queued, so a request that was wrongly accepted would raise its signal
  // before the count is read.
  QCoreApplication::processEvents();
  for (qsizetype i = 0; i < dirs.size(); ++i)
    QFile::setPermissions(dirs[i], saved[size_t(i)]);
  // Ignored also proves that the child changed its user and got through to the socket; otherwise
  // the outcome would be NoUser or NoConnection.
  EXPECT_EQ(outcome, PeerOutcome::Ignored);
  EXPECT_EQ(opened.count(), 0);
}

TEST_F(ShellOpenChannelTest, AStaleSocketOfACrashedInstanceDoesNotBlockTheNextStart)
{
  // What a killed instance leaves: a socket file and a lock naming a process that is gone.
  QFile stale(ShellOpenChannel::SocketPath());
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.close();
  QProcess gone;
  gone.start(QStringLiteral("true"), QStringList());
  ASSERT_TRUE(gone.waitForStarted());
  // Read before waitForFinished, since QProcess reports 0 once the process has ended.
  const qint64 deadPid = gone.processId();
  gone.waitForFinished();
  QFile lock(ShellOpenChannel::SocketPath() + QStringLiteral(".lock"));
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  // Three lines: process id, program name and host name. The host must be this one, as a process
  // id says nothing about a process on another machine.
  lock.write(QStringLiteral("%1\norvex\n%2\n").arg(deadPid).arg(QSysInfo::machineHostName()).toUtf8());
  lock.close();

  // NoServer and not Refused: nobody is listening, so the caller is free to serve. Listen must
  // then succeed in spite of both leftovers.
  EXPECT_EQ(ShellOpenChannel::HandOver({"/tmp/x.bmp"}, 1000), HandOverResult::NoServer);
  ShellOpenChannel server;
  EXPECT_TRUE(server.Listen());
}

} // namespace
