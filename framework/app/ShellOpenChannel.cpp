#include "framework/app/ShellOpenChannel.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fw {
namespace {

constexpr int kPeerMs = 5000; // how long the server waits for a taken request to arrive whole
constexpr int kRetryMs = 20;  // between looks at a start that claimed the serving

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
    if (!ShellOpenPeerIsSameUser(int(socket->socketDescriptor()))) {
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
  socket->write(&kShellOpenAck, 1);
  socket->flush();
  socket->disconnectFromServer();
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
