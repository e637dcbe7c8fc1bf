// Starts a command and measures, from outside, how long it takes until its first frame is on the
// X screen: the first moment a screen poll finds a pixel of the given colour. Then reads the
// command's peak memory and ends it. Prints one line of key=value pairs for bench/run.sh.

#include "ScreenProbe.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Rows 64 pixels apart cannot miss a fitted image in a view; a 1 ms pause between polls (each takes
// about 1 ms) keeps the reading fine without loading the X server.
constexpr int kRowStep = 64;
constexpr int kTolerance = 2;
constexpr Milliseconds kPollInterval{1.0};
constexpr Milliseconds kTimeout{30000.0};
// Time after the first frame before memory is read, so that work finishing just after it counts.
constexpr Milliseconds kSettle{300.0};
// How long a window of the previous run may take to leave the screen.
constexpr Milliseconds kClearTimeout{5000.0};

struct Options {
  Rgb colour;
  char** command = nullptr;
};

[[noreturn]] void usage() {
  std::fputs("usage: orvex_bench_first_frame --colour R,G,B -- COMMAND [ARG...]\n", stderr);
  std::exit(2);
}

int parseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    usage();
  return value;
}

Rgb parseColour(std::string_view text) {
  Rgb colour{};
  int* channels[] = {&colour.red, &colour.green, &colour.blue};
  for (int* channel : channels) {
    const auto comma = text.find(',');
    *channel = parseInt(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return colour;
}

Options parseOptions(int argc, char** argv) {
  if (argc < 5 || std::string_view(argv[1]) != "--colour" || std::string_view(argv[3]) != "--")
    usage();
  return Options{parseColour(argv[2]), argv + 4};
}

// The high-water mark of resident memory so far, from /proc: VmHWM, in KiB.
std::optional<long> peakResidentKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:"))
      return std::strtol(line.c_str() + 6, nullptr, 10);
  return std::nullopt;
}

pid_t spawn(char** command) {
  const pid_t pid = fork();
  if (pid == 0) {
    // Its own process group, so that ending it also ends whatever it started.
    setpgid(0, 0);
    execvp(command[0], command);
    std::perror(command[0]);
    _exit(127);
  }
  if (pid > 0)
    setpgid(pid, pid);
  return pid;
}

// SIGTERM, then SIGKILL if it lingers; returns the exited child's resource usage.
rusage terminate(pid_t pid) {
  kill(-pid, SIGTERM);
  rusage resources{};
  const auto deadline = Clock::now() + std::chrono::seconds(3);
  while (wait4(pid, nullptr, WNOHANG, &resources) == 0) {
    if (Clock::now() > deadline) {
      kill(-pid, SIGKILL);
      wait4(pid, nullptr, 0, &resources);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(-pid, SIGKILL);  // anything the command left behind in its group
  return resources;
}

bool waitUntilClear(const ScreenProbe& probe, Milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (probe.showsColour()) {
    if (Clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parseOptions(argc, argv);
  const auto probe = ScreenProbe::open(options.colour, kTolerance, kRowStep);
  if (!probe) {
    std::fputs("orvex_bench_first_frame: cannot open the X display\n", stderr);
    return 2;
  }
  // A window of an earlier run may still be on screen; it would count as this run's frame.
  if (!waitUntilClear(*probe, kClearTimeout)) {
    std::fputs("orvex_bench_first_frame: the colour is on screen before the command starts\n", stderr);
    return 2;
  }

  const auto start = Clock::now();
  const pid_t pid = spawn(options.command);
  if (pid < 0) {
    std::perror("fork");
    return 2;
  }

  std::optional<Milliseconds> firstFrame;
  int status = 0;
  while (!firstFrame) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "orvex_bench_first_frame: %s exited (status %d) before its first frame\n",
                   options.command[0], status);
      return 1;
    }
    if (probe->showsColour())
      firstFrame = Clock::now() - start;
    else if (Clock::now() - start > kTimeout)
      break;
    else
      std::this_thread::sleep_for(kPollInterval);
  }
  if (!firstFrame) {
    terminate(pid);
    std::fprintf(stderr, "orvex_bench_first_frame: no frame from %s within %.0f ms\n", options.command[0],
                 kTimeout.count());
    return 1;
  }

  std::this_thread::sleep_for(kSettle);
  const auto peakKib = peakResidentKib(pid);
  const rusage ended = terminate(pid);
  std::printf("first_frame_ms=%.1f vmhwm_kib=%ld maxrss_kib=%ld\n", firstFrame->count(), peakKib.value_or(-1),
              ended.ru_maxrss);
  return 0;
}
