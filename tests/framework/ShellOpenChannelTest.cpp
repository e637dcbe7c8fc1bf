#include "framework/app/ShellOpenChannel.h"

#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QProcess>
#include <QSysInfo>
#include <atomic>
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
