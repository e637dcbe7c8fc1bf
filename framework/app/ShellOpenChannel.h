#pragma once
// The shell's way into a running instance: a per-user local socket in the user's runtime
// directory. One instance serves it (a lock file makes it the only one); a later start that is
// asked to open files hands their paths over and ends.
//
// A request is a version byte, a count and that many length-prefixed UTF-8 absolute paths
// (QDataStream, Qt 5.15 format), at most kMaxRequestBytes in all; the server answers one byte
// once it has taken the request. Anything else, and any peer of another user, is ignored.
#include <QLockFile>
#include <QObject>
#include <QStringList>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace fw {

class ShellOpenChannel : public QObject {
  Q_OBJECT
public:
  static constexpr qint64 kMaxRequestBytes = 1 << 20;
  static constexpr int kMaxPaths = 4096;

  explicit ShellOpenChannel(QObject* parent = nullptr);
  ~ShellOpenChannel() override;

  // Starts serving unless another live instance does; false when this one does not serve.
  bool Listen();
  bool IsListening() const;

  // Sends paths to the serving instance; true once it has confirmed the request.
  static bool HandOver(const QStringList& paths);
  // The socket's path (in the runtime directory), also used by tests.
  static QString SocketPath();

signals:
  void openRequested(const QStringList& paths);

private:
  void OnNewConnection();
  void OnReadable(QLocalSocket* socket);

  std::unique_ptr<QLockFile> m_lock;
  QLocalServer* m_server = nullptr;
};

// Parses one complete request; false when it is malformed or incomplete.
bool ParseShellOpenRequest(const QByteArray& bytes, QStringList& paths, bool& complete);
QByteArray EncodeShellOpenRequest(const QStringList& paths);

} // namespace fw
