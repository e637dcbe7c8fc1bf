// Starts a command and measures, from outside, how long it takes until its first frame is on the
// X screen: the first moment a screen poll finds a pixel of the given colour. Then reads the
// command's peak memory and ends it. Prints one line of key=value pairs for bench/run.sh.
// With --wheel it then also times one interaction frame: it turns the mouse wheel one notch over the
// middle of the colour (through xdotool) and waits until the colour's extent on screen changes.

#include "Process.h"
#include "ScreenProbe.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <sys/wait.h>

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
constexpr std::chrono::milliseconds kClearTimeout{5000};

// A zoom of one wheel notch changes the colour's extent by far more than this share of its samples.
constexpr double kChangedShare = 0.01;

struct Options {
  Rgb colour;
  bool wheel = false;
  char** command = nullptr;
};

[[noreturn]] void usage()
{
  std::fputs("usage: orvex_bench_first_frame --colour R,G,B [--wheel] -- COMMAND [ARG...]\n", stderr);
  std::exit(2);
}

int parseInt(std::string_view text)
{
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    usage();
  return value;
}

Rgb parseColour(std::string_view text)
{
  Rgb colour{};
  int* channels[] = {&colour.red, &colour.green, &colour.blue};
  for (int* channel : channels) {
    const auto comma = text.find(',');
    *channel = parseInt(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return colour;
}

Options parseOptions(int argc, char** argv)
{
  if (argc < 5 || std::string_view(argv[1]) != "--colour")
    usage();
  Options options{parseColour(argv[2])};
  int next = 3;
  if (std::string_view(argv[next]) == "--wheel") {
    options.wheel = true;
    ++next;
  }
  if (next + 1 >= argc || std::string_view(argv[next]) != "--")
    usage();
  options.command = argv + next + 1;
  return options;
}

// Milliseconds from the wheel notch to the first poll that finds the colour's extent changed.
std::optional<Milliseconds> timeWheelFrame(const ScreenProbe& probe)
{
  const Coverage before = probe.coverage();
  if (before.samples == 0)
    return std::nullopt;
  const int x = (before.left + before.right) / 2;
  const int y = (before.top + before.bottom) / 2;
  // The pointer is put in place untimed: only the wheel's frame is measured.
  if (!runToEnd({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)}))
    return std::nullopt;
  std::this_thread::sleep_for(kSettle);
  const int still = probe.coverage().samples;
  const int changed = std::max(3, static_cast<int>(still * kChangedShare));
  // xdotool sleeps a while after the click before it exits, so the screen is polled meanwhile.
  std::string words[] = {"xdotool", "click", "4"};
  char* click[] = {words[0].data(), words[1].data(), words[2].data(), nullptr};
  const auto start = Clock::now();
  const pid_t clicker = spawn(click);
  if (clicker < 0)
    return std::nullopt;
  std::optional<Milliseconds> frame;
  while (!frame && Clock::now() - start < kTimeout) {
    if (std::abs(probe.coverage().samples - still) >= changed)
      frame = Clock::now() - start;
    else
      std::this_thread::sleep_for(kPollInterval);
  }
  waitpid(clicker, nullptr, 0);
  return frame;
}

} // namespace

int main(int argc, char** argv)
{
  const Options options = parseOptions(argc, argv);
  const auto probe = ScreenProbe::open(options.colour, kTolerance, kRowStep);
  if (!probe) {
    std::fputs("orvex_bench_first_frame: cannot open the X display\n", stderr);
    return 2;
  }
  // A window of an earlier run may still be on screen; it would count as this run's frame.
  if (!probe->waitUntilClear(kClearTimeout)) {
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
  const auto peakKib = statusKib(pid, "VmHWM");
  std::optional<Milliseconds> wheelFrame;
  if (options.wheel && !(wheelFrame = timeWheelFrame(*probe))) {
    terminate(pid);
    std::fprintf(stderr, "orvex_bench_first_frame: the wheel changed nothing on screen for %s\n", options.command[0]);
    return 1;
  }
  const rusage ended = terminate(pid);
  std::printf("first_frame_ms=%.1f vmhwm_kib=%ld maxrss_kib=%ld", firstFrame->count(), peakKib.value_or(-1),
              ended.ru_maxrss);
  if (wheelFrame)
    std::printf(" wheel_frame_ms=%.1f", wheelFrame->count());
  std::printf("\n");
  return 0;
}
