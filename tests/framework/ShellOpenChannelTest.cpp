#include "framework/app/ShellOpenChannel.h"

#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QProcess>
#include <QSysInfo>
#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>
#include <gtest/gtest.h>

using fw::ShellOpenChannel;

namespace {

TEST(ShellOpenRequest, RoundTripsAndRejectsMalformedRequests)
{
  QStringList paths;
  bool complete = false;
  const QStringList sent{"/tmp/a b.bmp", QString::fromUtf8("/tmp/ünïcode.bmp")};
  const QByteArray request = fw::EncodeShellOpenRequest(sent);
  ASSERT_TRUE(fw::ParseShellOpenRequest(request, paths, complete));
  EXPECT_TRUE(complete);
  EXPECT_EQ(paths, sent);

  // Incomplete is not malformed: more bytes may come.
  EXPECT_TRUE(fw::ParseShellOpenRequest(request.left(request.size() - 3), paths, complete));
  EXPECT_FALSE(complete);

  const struct {
    const char* what;
    QByteArray bytes;
  } malformed[] = {
    {"relative path", fw::EncodeShellOpenRequest({"a.bmp"})},
    {"no paths", fw::EncodeShellOpenRequest({})},
    {"trailing garbage", request + "xyz"},
    {"wrong version", QByteArray(1, '\x07') + request.mid(1)},
    {"absurd count", QByteArray::fromHex("01ffffffff")},
  };
  for (const auto& m : malformed)
    EXPECT_FALSE(fw::ParseShellOpenRequest(m.bytes, paths, complete)) << m.what;
}

class ShellOpenChannelTest : public ::testing::Test {
protected:
  void TearDown() override { QFile::remove(ShellOpenChannel::SocketPath()); }
};

TEST_F(ShellOpenChannelTest, HandsPathsToTheServingInstanceAndOnlyOneServes)
{
  ShellOpenChannel server;
  ASSERT_TRUE(server.Listen());
  EXPECT_EQ(QFileInfo(ShellOpenChannel::SocketPath()).permissions() & (QFile::ReadOther | QFile::WriteOther), 0);
  ShellOpenChannel second;
  EXPECT_FALSE(second.Listen()); // the lock keeps a second instance from taking over

  QSignalSpy opened(&server, &ShellOpenChannel::openRequested);
  // The client blocks until the server answers, so it runs on a thread of its own, as a
  // second process would.
  std::atomic<bool> handedOver = false;
  std::thread client([&] { handedOver = ShellOpenChannel::HandOver({"/tmp/one.bmp", "/tmp/two.bmp"}); });
  const bool arrived = testing_support::waitFor([&] { return opened.count() == 1; });
  testing_support::waitFor([&] { return handedOver.load(); }, 2000);
  client.join();
  ASSERT_TRUE(arrived);
  EXPECT_TRUE(handedOver);
  EXPECT_EQ(opened.at(0).at(0).toStringList(), (QStringList{"/tmp/one.bmp", "/tmp/two.bmp"}));
}

TEST_F(ShellOpenChannelTest, IgnoresGarbageAndOversizedRequestsAndKeepsServing)
{
  ShellOpenChannel server;
  ASSERT_TRUE(server.Listen());
  QSignalSpy opened(&server, &ShellOpenChannel::openRequested);
  for (const QByteArray& junk : {QByteArray("GET / HTTP/1.0\r\n\r\n"), QByteArray(ShellOpenChannel::kMaxRequestBytes + 10, 'x')}) {
    QLocalSocket socket;
    socket.connectToServer(ShellOpenChannel::SocketPath());
    ASSERT_TRUE(socket.waitForConnected(1000));
    socket.write(junk);
    socket.waitForBytesWritten(1000);
    EXPECT_TRUE(testing_support::waitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }));
  }
  EXPECT_EQ(opened.count(), 0);

  QLocalSocket good;
  good.connectToServer(ShellOpenChannel::SocketPath());
  ASSERT_TRUE(good.waitForConnected(1000));
  good.write(fw::EncodeShellOpenRequest({"/tmp/ok.bmp"}));
  EXPECT_TRUE(testing_support::waitFor([&] { return opened.count() == 1; }));
}

enum class PeerOutcome { Ignored = 0, Answered = 1, NoUser = 2, NoConnection = 3, Lost = 4 };

// Sends request from a child process that runs as another user.
PeerOutcome sendAsAnotherUser(const QString& socketPath, const QByteArray& request)
{
  const QByteArray path = QFile::encodeName(socketPath);
  const pid_t child = fork();
  if (child == 0) {
    // Only system calls from here on: the child of a threaded process may do no more.
    if (setgid(65534) != 0 || setuid(65534) != 0)
      _exit(2);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::min<size_t>(path.size(), sizeof address.sun_path - 1));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      _exit(3);
    // The server may drop the connection before the request is out: that is a refusal too.
    signal(SIGPIPE, SIG_IGN);
    if (write(fd, request.constData(), size_t(request.size())) != request.size())
      _exit(0);
    char ack = 0;
    _exit(read(fd, &ack, 1) == 1 ? 1 : 0);
  }
  int status = 0;
  testing_support::waitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, 10000);
  return PeerOutcome(WIFEXITED(status) ? WEXITSTATUS(status) : int(PeerOutcome::Lost));
}

TEST_F(ShellOpenChannelTest, ServesOnlyTheSameUser)
{
  if (getuid() != 0)
    GTEST_SKIP() << "needs root to act as another user";
  ShellOpenChannel server;
  ASSERT_TRUE(server.Listen());
  QSignalSpy opened(&server, &ShellOpenChannel::openRequested);
  // The socket's own permissions already keep others out; opened up, the peer check still must.
  // Asking Qt for the runtime directory sets its mode back to the owner's alone: ask once.
  const QString socketPath = ShellOpenChannel::SocketPath();
  const QString runtime = QFileInfo(socketPath).path();
  const QStringList dirs{runtime, QFileInfo(runtime).path()};
  std::vector<QFile::Permissions> saved;
  for (const QString& dir : dirs) {
    saved.push_back(QFile::permissions(dir));
    QFile::setPermissions(dir, saved.back() | QFile::ExeOther);
  }
  QFile::setPermissions(socketPath, QFile::Permissions(0x7777));
  const PeerOutcome outcome = sendAsAnotherUser(socketPath, fw::EncodeShellOpenRequest({"/tmp/theirs.bmp"}));
  QCoreApplication::processEvents();
  for (qsizetype i = 0; i < dirs.size(); ++i)
    QFile::setPermissions(dirs[i], saved[size_t(i)]);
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
  const qint64 deadPid = gone.processId();
  gone.waitForFinished();
  QFile lock(ShellOpenChannel::SocketPath() + QStringLiteral(".lock"));
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.write(QStringLiteral("%1\norvex\n%2\n").arg(deadPid).arg(QSysInfo::machineHostName()).toUtf8());
  lock.close();

  EXPECT_FALSE(ShellOpenChannel::HandOver({"/tmp/x.bmp"}));
  ShellOpenChannel server;
  EXPECT_TRUE(server.Listen());
}

} // namespace
