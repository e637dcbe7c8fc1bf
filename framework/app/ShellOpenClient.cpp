/*
 * Passes file paths to the instance that already serves, for a process that has just been started.
 * HandOverPaths drives it: it builds and checks the request, asks ShellOpenSocketPath where the
 * socket is, connects, checks whose process is at the other end, sends, and waits for one answer
 * byte. A single deadline covers both the sending and the wait for the answer. Nothing is
 * remembered between calls, so the directories are checked anew each time.
 */
#include "framework/app/ShellOpenClient.h"

#include "framework/core/TestSeams.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fw {
namespace {

// The server adds .lock to the same path for its lock file, so a new name here moves both and cuts
// this program off from instances still running under the old one.
constexpr auto kSocketName = "orvex-shell-open";

// An unset variable and an empty one give the same result, and the callers treat both as missing.
std::string environment(const char* name)
{
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string joined(const std::string& dir, const std::string& name)
{
  // The root is the one cleaned path that ends in a slash; without this case "/" and "x" would
  // give "//x".
  return dir == "/" ? dir + name : dir + '/' + name;
}

// A directory that is the user's alone: a real directory, not a link, owned by the user, mode 0700.
bool isPrivateDirectory(const std::string& dir)
{
  struct stat st {};
  // lstat judges a link itself and not its target. The mask 07777 takes in the setuid, setgid and
  // sticky bits, so 01700 fails as well as 0755.
  return !dir.empty() && ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 07777) == 0700;
}

// Qt's stand-in for a missing runtime directory: runtime-USER in the temporary directory.
std::string qtFallbackRuntimeDir()
{
  const passwd* user = ::getpwuid(::geteuid());
  // A user without a password entry has no such directory; the empty result makes
  // ShellOpenSocketPath go on to the next one.
  if (!user)
    return {};
  const std::string temp = environment("TMPDIR");
  return joined(CleanPath(temp.empty() ? "/tmp" : temp), std::string("runtime-") + user->pw_name);
}

void makePath(const std::string& dir)
{
  // For /a/b/c the loop makes /a and /a/b, and the last call makes the whole path. Results are
  // ignored because an existing directory also makes mkdir fail.
  for (std::size_t slash = dir.find('/', 1); slash != std::string::npos; slash = dir.find('/', slash + 1))
    ::mkdir(dir.substr(0, slash).c_str(), 0777);
  ::mkdir(dir.c_str(), 0777);
}

// Where Qt keeps the user's caches: $XDG_CACHE_HOME, else .cache in the home directory.
std::string cacheRuntimeDir()
{
  std::string cache = environment("XDG_CACHE_HOME");
  if (cache.empty()) {
    const std::string home = environment("HOME");
    cache = joined(CleanPath(home.empty() ? "/" : home), ".cache");
  }
  cache = CleanPath(cache);
  // Only the parents are made here. ShellOpenSocketPath makes the last folder itself, with the
  // mode 0700 that isPrivateDirectory demands.
  makePath(cache);
  return joined(cache, "orvex-runtime");
}

bool fitsSocketAddress(const std::string& path)
{
  // Strictly shorter, so that a terminating zero still fits behind the path; HandOverPaths copies
  // the path without checking its length again.
  return path.size() < sizeof(sockaddr_un::sun_path);
}

void appendBigEndian(std::string& bytes, std::uint32_t value)
{
  // Highest byte first, as QDataStream reads it: 258 becomes 00 00 01 02.
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.push_back(char((value >> shift) & 0xff));
}

// Owns one descriptor, or -1 for none, and closes it on every return path of HandOverPaths. A copy
// would close the same number twice.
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

using Clock = std::chrono::steady_clock;

// Waits until fd is ready for events or the time is up; false then.
bool waitUntilReady(int fd, short events, Clock::time_point deadline)
{
  for (;;) {
    // Worked out again on each round, so interrupting signals cannot stretch the wait. Less than a
    // whole millisecond left counts as time up.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0)
      return false;
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, int(left));
    // An error or a hang-up also ends the poll with a positive count; the caller's next send or
    // recv then reports it.
    if (n > 0)
      return true;
    if (n < 0 && errno != EINTR)
      return false;
  }
}

} // namespace

// Works on the text alone and never looks at the disk. "/a/./b//../c" collects a and b, drops b at
// "..", adds c and gives "/a/c". An empty path gives ".".
std::string CleanPath(std::string_view path)
{
  const bool absolute = path.starts_with('/');
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".")
      continue;
    // A ".." takes back only a real name. With none left it is kept in a relative path, so
    // "../../x" stays as it is, and dropped in an absolute one, so "/../x" becomes "/x".
    if (part == ".." && !parts.empty() && parts.back() != "..")
      parts.pop_back();
    else if (part != ".." || !absolute)
      parts.push_back(part);
  }
  std::string clean = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i)
    clean.append(i ? "/" : "").append(parts[i]);
  return clean.empty() ? "." : clean;
}

std::string ShellOpenSocketPath()
{
  const std::string runtime = environment("XDG_RUNTIME_DIR");
  if (!runtime.empty()) {
    const std::string path = joined(CleanPath(runtime), kSocketName);
    if (isPrivateDirectory(runtime) && fitsSocketAddress(path))
      return path;
  }
  // The fallbacks are made when missing; made by someone else, they do not pass.
  for (const std::string& dir : {qtFallbackRuntimeDir(), cacheRuntimeDir()}) {
    if (dir.empty())
      continue;
    ::mkdir(dir.c_str(), 0700);
    const std::string path = joined(dir, kSocketName);
    if (isPrivateDirectory(dir) && fitsSocketAddress(path))
      return path;
  }
  return {};
}

bool IsAcceptableShellOpenPath(std::string_view path)
{
  // The size is in bytes, not characters. ParseShellOpenRequest applies this same test on the
  // server's side.
  return path.starts_with('/') && path.size() < PATH_MAX && path.find('\0') == std::string_view::npos;
}

std::string EncodeShellOpenPaths(const std::vector<std::string>& paths)
{
  // The single path "/a" gives 11 bytes: 02, then 00 00 00 01 for the count, 00 00 00 02 for the
  // length, and 2f 61. Any change of layout must be made in ParseShellOpenRequest too, with a new
  // version number.
  std::string bytes(1, char(kShellOpenVersion));
  appendBigEndian(bytes, std::uint32_t(paths.size()));
  for (const std::string& path : paths) {
    appendBigEndian(bytes, std::uint32_t(path.size()));
    bytes += path;
  }
  return bytes;
}

bool ShellOpenPeerIsSameUser(int fd)
{
  if (seams::Fails(seams::Seam::ShellOpenPeerCheck))
    return false;
  ucred cred{};
  socklen_t len = sizeof cred;
  // The credentials come from the kernel, not from anything the peer sends. A failed query counts
  // as another user.
  return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

HandOverResult HandOverPaths(const std::vector<std::string>& paths, int waitMs)
{
  // What the server would drop is never sent.
  const std::string request = EncodeShellOpenPaths(paths);
  if (paths.empty() || paths.size() > kShellOpenMaxPaths || request.size() > kShellOpenMaxRequestBytes ||
      !std::all_of(paths.begin(), paths.end(), [](const std::string& p) { return IsAcceptableShellOpenPath(p); }))
    return HandOverResult::Refused;
  const std::string socketPath = ShellOpenSocketPath();
  if (socketPath.empty())
    return HandOverResult::Refused;

  // With a waitMs of 0 the first wait fails at once, so the result is NoServer even when the
  // connection succeeds.
  const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
  const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (socket.get() < 0)
    return HandOverResult::Refused;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
  // Nobody listens (no socket, or one a crashed instance left), or the queue is full.
  if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return HandOverResult::NoServer;
  // The user's paths go to the user's own instance only.
  if (!ShellOpenPeerIsSameUser(socket.get()))
    return HandOverResult::Refused;

  for (std::size_t sent = 0; sent < request.size();) {
    if (!waitUntilReady(socket.get(), POLLOUT, deadline))
      return HandOverResult::NoServer;
    // MSG_NOSIGNAL turns a closed peer into an error return; otherwise SIGPIPE would end this
    // process. Part of the request may be taken at a time, and EAGAIN or EINTR counts as nothing
    // sent.
    const ssize_t n = ::send(socket.get(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno != EAGAIN && errno != EINTR)
      return HandOverResult::NoServer;
    sent += std::size_t(std::max<ssize_t>(n, 0));
  }
  for (;;) {
    // A server that listens but does not serve yet leaves the connection in its queue, so most of
    // the waiting may happen here.
    if (!waitUntilReady(socket.get(), POLLIN, deadline))
      return HandOverResult::NoServer;
    char ack = 0;
    const ssize_t n = ::recv(socket.get(), &ack, 1, 0);
    if (n == 1)
      return ack == kShellOpenAck ? HandOverResult::Delivered : HandOverResult::NoServer;
    // Closed before it answered: the instance went away.
    if (n == 0 || (errno != EAGAIN && errno != EINTR))
      return HandOverResult::NoServer;
  }
}

} // namespace fw
