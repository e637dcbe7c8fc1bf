#include "framework/app/ShellOpenChannel.h"

#include "framework/core/TestSeams.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fw {
namespace {

constexpr quint8 kVersion = 2;
constexpr char kAck = 'K';
constexpr int kPeerMs = 5000;  // how long the server waits for a taken request to arrive whole
constexpr int kRetryMs = 20;   // between looks at a start that claimed the serving
constexpr auto kSocketName = "orvex-shell-open";

// A directory that is the user's alone: a real directory, not a link, owned by the user, mode 0700.
bool isPrivateDirectory(const QString& dir)
{
  struct stat st {};
  return !dir.isEmpty() && ::lstat(QFile::encodeName(dir).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
}

// Qt's stand-in for a missing runtime directory: runtime-USER in the temporary directory.
QString qtFallbackRuntimeDir()
{
  const passwd* user = ::getpwuid(::geteuid());
  return user ? QDir::tempPath() + QStringLiteral("/runtime-") + QFile::decodeName(user->pw_name) : QString();
}

QString cacheRuntimeDir()
{
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (cache.isEmpty())
    return {};
  QDir().mkpath(cache);
  return QDir(cache).filePath(QStringLiteral("orvex-runtime"));
}

bool fitsSocketAddress(const QString& path)
{
  return QFile::encodeName(path).size() < qsizetype(sizeof(sockaddr_un::sun_path));
}

bool peerIsSameUser(int fd)
{
  if (seams::Fails(seams::Seam::ShellOpenPeerCheck))
    return false;
  ucred cred{};
  socklen_t len = sizeof cred;
  return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

// A path the server takes: absolute, and a name the system can look up.
bool isAcceptablePath(const QByteArray& path)
{
  return path.startsWith('/') && path.size() < PATH_MAX && !path.contains('\0');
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

class Descriptor {
public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor()
  {
    if (m_fd >= 0)
      ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_fd; }

private:
  int m_fd;
};

// Waits until fd is ready for events or the time is up; false then.
bool waitUntilReady(int fd, short events, const QElapsedTimer& clock, int waitMs)
{
  for (;;) {
    const int left = waitMs - int(clock.elapsed());
    if (left <= 0)
      return false;
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, left);
    if (n > 0)
      return true;
    if (n < 0 && errno != EINTR)
      return false;
  }
}

} // namespace

QString ShellOpenChannel::SocketPath()
{
  const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
  if (isPrivateDirectory(runtime) && fitsSocketAddress(QDir(runtime).filePath(kSocketName)))
    return QDir(runtime).filePath(kSocketName);
  // The fallbacks are made when missing; made by someone else, they do not pass.
  for (const QString& dir : {qtFallbackRuntimeDir(), cacheRuntimeDir()}) {
    if (dir.isEmpty())
      continue;
    ::mkdir(QFile::encodeName(dir).constData(), 0700);
    const QString path = QDir(dir).filePath(kSocketName);
    if (isPrivateDirectory(dir) && fitsSocketAddress(path))
      return path;
  }
  return {};
}

QByteArray EncodeShellOpenRequest(const QStringList& paths)
{
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_5_15);
  out << kVersion << quint32(paths.size());
  for (const QString& p : paths)
    out << QFile::encodeName(p);
  return bytes;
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
  if (version != kVersion || count == 0 || count > quint32(ShellOpenChannel::kMaxPaths))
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
    if (!isAcceptablePath(name))
      return false;
    paths.append(QFile::decodeName(name));
  }
  complete = in.atEnd();
  return complete;
}

ShellOpenChannel::ShellOpenChannel(QObject* parent) : QObject(parent) {}

ShellOpenChannel::~ShellOpenChannel()
{
  if (m_server)
    m_server->close();
  if (m_lockFd >= 0)
    ::close(m_lockFd);
}

bool ShellOpenChannel::Claim()
{
  return lockServing(m_lockFd) == LockResult::Taken;
}

bool ShellOpenChannel::Listen()
{
  if (m_server)
    return IsListening();
  const QString path = SocketPath();
  if (path.isEmpty() || !Claim())
    return false;
  // We hold the lock, so a socket file left there belongs to a crashed instance.
  QLocalServer::removeServer(path);
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  m_server->setMaxPendingConnections(16);
  connect(m_server, &QLocalServer::newConnection, this, &ShellOpenChannel::OnNewConnection);
  if (!m_server->listen(path)) {
    delete m_server;
    m_server = nullptr;
    ::close(m_lockFd);
    m_lockFd = -1;
    return false;
  }
  return true;
}

bool ShellOpenChannel::IsListening() const
{
  return m_server && m_server->isListening();
}

void ShellOpenChannel::Serve()
{
  m_bServing = true;
  OnNewConnection();
}

void ShellOpenChannel::OnNewConnection()
{
  // Until this instance serves, its callers wait in the queue.
  if (!m_bServing || !m_server)
    return;
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!peerIsSameUser(int(socket->socketDescriptor()))) {
      socket->abort();
      continue;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadable(socket); });
    // A peer that never finishes its request is dropped.
    QTimer::singleShot(kPeerMs, socket, [socket] { socket->abort(); });
    OnReadable(socket);
  }
}

void ShellOpenChannel::OnReadable(QLocalSocket* socket)
{
  const qint64 available = socket->bytesAvailable();
  QStringList paths;
  bool complete = false;
  if (!ParseShellOpenRequest(socket->peek(std::min(available, kMaxRequestBytes + 1)), paths, complete)) {
    socket->abort();
    return;
  }
  if (!complete)
    return; // the rest is still on its way
  socket->readAll();
  socket->write(&kAck, 1);
  socket->flush();
  socket->disconnectFromServer();
  emit openRequested(paths);
}

ShellOpenChannel::HandOverResult ShellOpenChannel::HandOver(const QStringList& paths, int waitMs)
{
  // What the server would drop is never sent.
  const QByteArray request = EncodeShellOpenRequest(paths);
  QStringList parsed;
  bool complete = false;
  if (!ParseShellOpenRequest(request, parsed, complete))
    return HandOverResult::Refused;
  const QByteArray socketPath = QFile::encodeName(SocketPath());
  if (socketPath.isEmpty())
    return HandOverResult::Refused;

  QElapsedTimer clock;
  clock.start();
  const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (socket.get() < 0)
    return HandOverResult::Refused;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
  // Nobody listens (no socket, or one a crashed instance left), or the queue is full.
  if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return HandOverResult::NoServer;
  // The user's paths go to the user's own instance only.
  if (!peerIsSameUser(socket.get()))
    return HandOverResult::Refused;

  for (qsizetype sent = 0; sent < request.size();) {
    if (!waitUntilReady(socket.get(), POLLOUT, clock, waitMs))
      return HandOverResult::NoServer;
    const ssize_t n = ::send(socket.get(), request.constData() + sent, size_t(request.size() - sent), MSG_NOSIGNAL);
    if (n < 0 && errno != EAGAIN && errno != EINTR)
      return HandOverResult::NoServer;
    sent += std::max<ssize_t>(n, 0);
  }
  for (;;) {
    if (!waitUntilReady(socket.get(), POLLIN, clock, waitMs))
      return HandOverResult::NoServer;
    char ack = 0;
    const ssize_t n = ::recv(socket.get(), &ack, 1, 0);
    if (n == 1)
      return ack == kAck ? HandOverResult::Delivered : HandOverResult::NoServer;
    // Closed before it answered: the instance went away.
    if (n == 0 || (errno != EAGAIN && errno != EINTR))
      return HandOverResult::NoServer;
  }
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
