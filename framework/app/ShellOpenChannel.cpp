#include "framework/app/ShellOpenChannel.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fw {
namespace {

constexpr int kPeerMs = 5000;   // how long the server waits for a taken request to arrive whole
constexpr int kRetryMs = 20;    // between looks at a start that claimed the serving
constexpr int kMaxPending = 16; // callers that wait in the queue until this instance serves

// A listening socket at path that only this user can reach, or -1.
int listenAt(const QByteArray& path)
{
  sockaddr_un address{};
  if (size_t(path.size()) >= sizeof address.sun_path)
    return -1;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0)
    return -1;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(path.constData(), 0600) != 0 || ::listen(fd, kMaxPending) != 0) {
    ::close(fd);
    ::unlink(path.constData());
    return -1;
  }
  return fd;
}

std::vector<std::string> filesBytes(const QStringList& paths)
{
  std::vector<std::string> bytes;
  for (const QString& p : paths)
    bytes.push_back(QFile::encodeName(p).toStdString());
  return bytes;
}

enum class LockResult { Taken, Held, Unavailable };

// The serving instance's lock: an advisory lock on a file beside the socket, which the system
// lets go of when its process ends, however it ends.
LockResult lockServing(int& fd)
{
  if (fd >= 0)
    return LockResult::Taken;
  const QString socketPath = ShellOpenChannel::SocketPath();
  if (socketPath.isEmpty())
    return LockResult::Unavailable;
  const QByteArray path = QFile::encodeName(socketPath + QStringLiteral(".lock"));
  const int lockFd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (lockFd < 0)
    return LockResult::Unavailable;
  if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(lockFd);
    return held ? LockResult::Held : LockResult::Unavailable;
  }
  fd = lockFd;
  return LockResult::Taken;
}

} // namespace

QString ShellOpenChannel::SocketPath()
{
  return QFile::decodeName(QByteArray::fromStdString(ShellOpenSocketPath()));
}

QByteArray EncodeShellOpenRequest(const QStringList& paths)
{
  return QByteArray::fromStdString(EncodeShellOpenPaths(filesBytes(paths)));
}

bool ParseShellOpenRequest(const QByteArray& bytes, QStringList& paths, bool& complete)
{
  paths.clear();
  complete = false;
  if (bytes.size() > ShellOpenChannel::kMaxRequestBytes)
    return false;
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_5_15);
  quint8 version = 0;
  quint32 count = 0;
  in >> version >> count;
  if (in.status() != QDataStream::Ok)
    return true; // not all there yet
  if (version != kShellOpenVersion || count == 0 || count > quint32(ShellOpenChannel::kMaxPaths))
    return false;
  for (quint32 i = 0; i < count; ++i) {
    // The length first, so that a path longer than the system allows is refused before it is read.
    quint32 length = 0;
    in >> length;
    if (in.status() != QDataStream::Ok)
      return true;
    if (length == 0 || length >= PATH_MAX)
      return false;
    QByteArray name(int(length), Qt::Uninitialized);
    if (in.readRawData(name.data(), int(length)) != int(length))
      return true;
    if (!IsAcceptableShellOpenPath(std::string_view(name.constData(), size_t(name.size()))))
      return false;
    paths.append(QFile::decodeName(name));
  }
  complete = in.atEnd();
  return complete;
}

// One caller's connection and what it has sent so far; the connection ends with the object.
class ShellOpenChannel::Peer : public QObject {
public:
  Peer(int fd, QObject* parent) : QObject(parent), m_fd(fd), m_readable(fd, QSocketNotifier::Read, this) {}
  ~Peer() override { ::close(m_fd); }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  int fd() const { return m_fd; }
  QSocketNotifier& readable() { return m_readable; }
  QByteArray& received() { return m_received; }
  // Ends the connection at once; the object goes once the event loop comes back to it.
  void drop()
  {
    m_readable.setEnabled(false);
    ::shutdown(m_fd, SHUT_RDWR);
    deleteLater();
  }

private:
  int m_fd;
  QSocketNotifier m_readable;
  QByteArray m_received;
};

ShellOpenChannel::ShellOpenChannel(QObject* parent) : QObject(parent) {}

ShellOpenChannel::~ShellOpenChannel()
{
  StopListening();
  if (m_lockFd >= 0)
    ::close(m_lockFd);
}

bool ShellOpenChannel::Claim()
{
  return lockServing(m_lockFd) == LockResult::Taken;
}

bool ShellOpenChannel::Listen()
{
  if (m_listenFd >= 0)
    return true;
  const QString path = SocketPath();
  if (path.isEmpty() || !Claim())
    return false;
  // We hold the lock, so a socket file left there belongs to a crashed instance.
  m_socketFile = QFile::encodeName(path);
  ::unlink(m_socketFile.constData());
  m_listenFd = listenAt(m_socketFile);
  if (m_listenFd < 0) {
    ::close(m_lockFd);
    m_lockFd = -1;
    return false;
  }
  m_listening = new QSocketNotifier(m_listenFd, QSocketNotifier::Read, this);
  // Until this instance serves, its callers wait in the queue.
  m_listening->setEnabled(false);
  connect(m_listening, &QSocketNotifier::activated, this, &ShellOpenChannel::OnNewConnection);
  return true;
}

void ShellOpenChannel::StopListening()
{
  if (m_listenFd < 0)
    return;
  delete m_listening;
  m_listening = nullptr;
  ::close(m_listenFd);
  m_listenFd = -1;
  ::unlink(m_socketFile.constData());
}

bool ShellOpenChannel::IsListening() const
{
  return m_listenFd >= 0;
}

void ShellOpenChannel::Serve()
{
  m_bServing = true;
  if (m_listening)
    m_listening->setEnabled(true);
  OnNewConnection();
}

void ShellOpenChannel::OnNewConnection()
{
  if (!m_bServing || m_listenFd < 0)
    return;
  for (;;) {
    const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED)
        continue;
      return; // the queue is empty, or the system is out of descriptors until one goes
    }
    if (!ShellOpenPeerIsSameUser(fd)) {
      ::close(fd);
      continue;
    }
    auto* peer = new Peer(fd, this);
    connect(&peer->readable(), &QSocketNotifier::activated, this, [this, peer] { OnReadable(peer); });
    // A peer that never finishes its request is dropped.
    QTimer::singleShot(kPeerMs, peer, [peer] { peer->drop(); });
    OnReadable(peer);
  }
}

void ShellOpenChannel::OnReadable(Peer* peer)
{
  // Never more than one byte past the limit is kept: that is enough to refuse the request.
  QByteArray& received = peer->received();
  bool hungUp = false;
  while (!hungUp && received.size() <= kMaxRequestBytes) {
    char chunk[65536];
    const qint64 room = kMaxRequestBytes + 1 - received.size();
    const ssize_t n = ::read(peer->fd(), chunk, size_t(std::min<qint64>(room, qint64(sizeof chunk))));
    if (n > 0)
      received.append(chunk, int(n));
    else if (n < 0 && errno == EAGAIN)
      break;
    else if (n == 0 || errno != EINTR)
      hungUp = true;
  }
  QStringList paths;
  bool complete = false;
  if (!ParseShellOpenRequest(received, paths, complete)) {
    peer->drop();
    return;
  }
  if (!complete) {
    if (hungUp)
      peer->drop(); // the rest will never come
    return;         // the rest is still on its way
  }
  ::send(peer->fd(), &kShellOpenAck, 1, MSG_NOSIGNAL);
  peer->drop();
  emit openRequested(paths);
}

ShellOpenChannel::HandOverResult ShellOpenChannel::HandOver(const QStringList& paths, int waitMs)
{
  return HandOverPaths(filesBytes(paths), waitMs);
}

ShellOpenChannel::StartRole ShellOpenChannel::HandOverOrClaim(const QStringList& paths, int waitMs)
{
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    switch (HandOver(paths, std::max(0, waitMs - int(clock.elapsed())))) {
    case HandOverResult::Delivered:
      return StartRole::HandedOver;
    case HandOverResult::Refused:
      return StartRole::OpenHere;
    case HandOverResult::NoServer:
      break;
    }
    // Nobody serves: this start does, unless another claimed it first and is still starting.
    switch (lockServing(m_lockFd)) {
    case LockResult::Taken:
      return StartRole::Serve;
    case LockResult::Unavailable:
      return StartRole::OpenHere;
    case LockResult::Held:
      break;
    }
    if (clock.elapsed() >= waitMs)
      return StartRole::OpenHere;
    QThread::msleep(kRetryMs);
  }
}

} // namespace fw
