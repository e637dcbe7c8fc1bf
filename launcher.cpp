// The program that the desktop and the user start. A request to open files in the running
// instance (--shell-open FILE...) is handed over from here, without loading the viewer's
// libraries; every other command line, and a hand-over that no instance takes, goes on in the
// viewer installed beside this file (its name with "-viewer" added), in this same process, with
// the same arguments.
#include "framework/app/ShellOpenClient.h"
#include "framework/core/ViewerName.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

// The path as the viewer would hand it over: absolute and clean, a trailing slash kept.
std::optional<std::string> absolutePath(const std::string& path)
{
  std::string absolute = path;
  if (!path.starts_with('/')) {
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd))
      return std::nullopt;
    absolute = std::string(cwd) + '/' + path;
  }
  std::string clean = fw::CleanPath(absolute);
  if (path.ends_with('/') && clean != "/")
    clean += '/';
  return clean;
}

// The files of a plain --shell-open request, made absolute; nothing for any other command line,
// which the viewer answers as it always has.
std::optional<std::vector<std::string>> handOverFiles(int argc, char** argv)
{
  bool handOver = false;
  bool optionsEnded = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || !arg.starts_with('-') || arg == "-") {
      if (arg.empty())
        return std::nullopt;
      const auto path = absolutePath(std::string(arg));
      if (!path)
        return std::nullopt;
      files.push_back(*path);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--shell-open") {
      handOver = true;
    } else {
      return std::nullopt;
    }
  }
  if (!handOver || files.empty())
    return std::nullopt;
  return files;
}

std::string viewerPath()
{
  char self[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  return length > 0 ? std::string(self, std::size_t(length)) + std::string(fw::kViewerSuffix) : std::string();
}

} // namespace

int main(int argc, char** argv)
{
  if (const auto files = handOverFiles(argc, argv))
    if (fw::HandOverPaths(*files, fw::kShellOpenServeWaitMs) == fw::HandOverResult::Delivered)
      return 0;
  const std::string viewer = viewerPath();
  if (!viewer.empty())
    ::execv(viewer.c_str(), argv);
  const std::string_view program = argc > 0 ? argv[0] : "orvex";
  std::fprintf(stderr, "%s: cannot start the viewer %s: %s\n",
               std::string(program.substr(program.rfind('/') + 1)).c_str(), viewer.c_str(), std::strerror(errno));
  return 1;
}
