#pragma once
// The client's half of the shell-open channel (see ShellOpenChannel.h), in plain C++ and POSIX so
// that a launcher can hand paths over without loading Qt: where the socket lives, the request's
// bytes, and one hand-over. The serving instance uses the same socket path and checks.
#include <string>
#include <string_view>
#include <vector>

namespace fw {

inline constexpr unsigned char kShellOpenVersion = 2;
inline constexpr std::size_t kShellOpenMaxRequestBytes = 1 << 20;
inline constexpr std::size_t kShellOpenMaxPaths = 4096;
// The server's answer once it has taken a request.
inline constexpr char kShellOpenAck = 'K';
// How long a start waits for another that claimed the serving to serve.
inline constexpr int kShellOpenServeWaitMs = 20000;

// The path with "." and empty parts dropped and ".." taken back, as Qt's QDir::cleanPath does.
std::string CleanPath(std::string_view path);

// The socket's path, or empty when no directory is the user's alone (made when missing).
std::string ShellOpenSocketPath();

// A path the server takes: absolute, shorter than PATH_MAX, without a zero byte.
bool IsAcceptableShellOpenPath(std::string_view path);

// The request's bytes: version, count and length-prefixed paths, as Qt 5.15's QDataStream writes
// a quint8, a quint32 and QByteArrays.
std::string EncodeShellOpenPaths(const std::vector<std::string>& paths);

// Whether the peer at the other end of a connected local socket is this user.
bool ShellOpenPeerIsSameUser(int fd);

enum class HandOverResult {
  Delivered, // the serving instance took the paths
  NoServer,  // nobody served in time; one may come
  Refused,   // no safe directory, a peer of another user, or a request the server refuses
};
// Sends the paths (file names' bytes) to the serving instance, waiting at most waitMs for it to
// take them.
HandOverResult HandOverPaths(const std::vector<std::string>& paths, int waitMs);

} // namespace fw
