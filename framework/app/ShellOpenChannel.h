#pragma once
// The shell's way into a running instance: a per-user local socket. One instance serves it (a
// lock beside the socket makes it the only one); a later start that is asked to open files hands
// their paths over and ends.
//
// The socket and its lock live only in a directory that is the user's alone: $XDG_RUNTIME_DIR,
// else Qt's fallback for it in the temporary directory, else a folder in the user's cache
// directory, whichever first is a directory (not a link) owned by the user with mode 0700. That
// is checked again before every use; where no directory passes, there is no hand-over.
//
// A request is a version byte, a count and that many length-prefixed absolute paths, each the
// bytes of the file name (QDataStream, Qt 5.15 format), none longer than the system's PATH_MAX,
// at most kMaxRequestBytes in all; the server answers one byte once it has taken the request.
// Anything else is dropped. Both ends talk only to a peer of the same user.
#include "framework/app/ShellOpenClient.h"

#include <QObject>
#include <QStringList>

class QSocketNotifier;

namespace fw {

class ShellOpenChannel : public QObject {
  Q_OBJECT
public:
  static constexpr qint64 kMaxRequestBytes = qint64(kShellOpenMaxRequestBytes);
  static constexpr int kMaxPaths = int(kShellOpenMaxPaths);
  static constexpr int kServeWaitMs = kShellOpenServeWaitMs;

  explicit ShellOpenChannel(QObject* parent = nullptr);
  ~ShellOpenChannel() override;

  // Makes this channel the one that serves, unless another live instance's does; the lock is
  // kept until the channel goes.
  bool Claim();
  // Claims and listens; false when this one does not serve. Requests wait until Serve.
  bool Listen();
  bool IsListening() const;
  // Takes the requests that waited and every later one.
  void Serve();

  using HandOverResult = fw::HandOverResult;
  // Sends paths to the serving instance, waiting at most waitMs for it to take them.
  static HandOverResult HandOver(const QStringList& paths, int waitMs = kServeWaitMs);

  enum class StartRole { HandedOver, Serve, OpenHere };
  // For a start asked to hand its files over: hands them over, or claims the serving for this
  // channel when nobody serves. While another start holds the claim but does not serve yet, waits
  // for it, at most waitMs; then, or when the hand-over is refused, this start opens its files.
  StartRole HandOverOrClaim(const QStringList& paths, int waitMs = kServeWaitMs);

  // The socket's path, or empty when no directory is safe for it.
  static QString SocketPath();

signals:
  void openRequested(const QStringList& paths);

private:
  class Peer;
  void StopListening();
  void OnNewConnection();
  void OnReadable(Peer* peer);

  int m_lockFd = -1;
  bool m_bServing = false;
  // A plain listening socket: the network module Qt's local server lives in costs every start
  // the loading of its libraries.
  QByteArray m_socketFile;
  int m_listenFd = -1;
  QSocketNotifier* m_listening = nullptr;
};

// Parses one complete request; false when it is malformed or incomplete.
bool ParseShellOpenRequest(const QByteArray& bytes, QStringList& paths, bool& complete);
QByteArray EncodeShellOpenRequest(const QStringList& paths);

} // namespace fw
