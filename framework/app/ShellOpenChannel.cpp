#include "framework/app/ShellOpenChannel.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace fw {
namespace {

constexpr quint8 kVersion = 1;
constexpr char kAck = 'K';
constexpr int kConnectMs = 500;
constexpr int kAckMs = 5000;

QString runtimeDir()
{
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty())
    dir = QDir::tempPath();
  return dir;
}

bool peerIsSameUser(QLocalSocket* socket)
{
  ucred cred{};
  socklen_t len = sizeof cred;
  const int fd = int(socket->socketDescriptor());
  return fd >= 0 && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
}

} // namespace

QString ShellOpenChannel::SocketPath()
{
  return QDir(runtimeDir()).filePath(QStringLiteral("orvex-shell-open"));
}

QByteArray EncodeShellOpenRequest(const QStringList& paths)
{
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_5_15);
  out << kVersion << quint32(paths.size());
  for (const QString& p : paths)
    out << p.toUtf8();
  return bytes;
}

bool ParseShellOpenRequest(const QByteArray& bytes, QStringList& paths, bool& complete)
{
  paths.clear();
  complete = false;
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
    QByteArray utf8;
    in >> utf8;
    if (in.status() != QDataStream::Ok)
      return true;
    const QString path = QString::fromUtf8(utf8);
    if (utf8.isEmpty() || path.toUtf8() != utf8 || !QFileInfo(path).isAbsolute())
      return false;
    paths.append(path);
  }
  complete = in.atEnd();
  return complete;
}

ShellOpenChannel::ShellOpenChannel(QObject* parent) : QObject(parent) {}

ShellOpenChannel::~ShellOpenChannel()
{
  if (m_server)
    m_server->close();
}

bool ShellOpenChannel::Listen()
{
  m_lock = std::make_unique<QLockFile>(SocketPath() + QStringLiteral(".lock"));
  m_lock->setStaleLockTime(0); // a lock is stale exactly when its process is gone
  if (!m_lock->tryLock(0)) {
    m_lock.reset();
    return false;
  }
  // We hold the lock, so a socket file left there belongs to a crashed instance.
  QLocalServer::removeServer(SocketPath());
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  m_server->setMaxPendingConnections(16);
  connect(m_server, &QLocalServer::newConnection, this, &ShellOpenChannel::OnNewConnection);
  if (!m_server->listen(SocketPath())) {
    delete m_server;
    m_server = nullptr;
    m_lock.reset();
    return false;
  }
  return true;
}

bool ShellOpenChannel::IsListening() const
{
  return m_server && m_server->isListening();
}

void ShellOpenChannel::OnNewConnection()
{
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!peerIsSameUser(socket)) {
      socket->abort();
      continue;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadable(socket); });
    // A peer that never finishes its request is dropped.
    QTimer::singleShot(kAckMs, socket, [socket] { socket->abort(); });
    OnReadable(socket);
  }
}

void ShellOpenChannel::OnReadable(QLocalSocket* socket)
{
  const qint64 available = socket->bytesAvailable();
  if (available > kMaxRequestBytes) {
    socket->abort();
    return;
  }
  QStringList paths;
  bool complete = false;
  if (!ParseShellOpenRequest(socket->peek(available), paths, complete)) {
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

bool ShellOpenChannel::HandOver(const QStringList& paths)
{
  QLocalSocket socket;
  socket.connectToServer(SocketPath());
  if (!socket.waitForConnected(kConnectMs))
    return false;
  socket.write(EncodeShellOpenRequest(paths));
  if (!socket.waitForBytesWritten(kAckMs))
    return false;
  if (!socket.waitForReadyRead(kAckMs))
    return false;
  char ack = 0;
  return socket.read(&ack, 1) == 1 && ack == kAck;
}

} // namespace fw
