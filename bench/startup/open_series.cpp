// Opens documents one after another in one running instance and measures each: starts the program
// with no file, waits for its empty frame (a pixel of the ready colour), then for each file runs
// `PROGRAM --shell-open FILE` and times, from that client's start, until the file's own colour is on
// screen; once the client has exited, reads the instance's resident memory. Prints one line a file:
// document=N open_ms=MS rss_kib=KIB, after a line ready_rss_kib=KIB for the empty frame.
// With --cold, a baseline runs beside each document, which of the two first alternating: COMMAND
// (its words split at spaces) started cold, timed until its colour is on screen, then ended; one
// line cold=N start_ms=MS a run.
// usage: orvex_bench_open_series --ready R,G,B [--cold R,G,B COMMAND] -- PROGRAM FILE R,G,B [FILE R,G,B...]

#include "Process.h"
#include "ScreenProbe.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <sys/wait.h>

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kRowStep = 64;
constexpr int kTolerance = 2;
constexpr std::chrono::milliseconds kPollInterval{1};
constexpr std::chrono::milliseconds kTimeout{30000};
constexpr std::chrono::milliseconds kClearTimeout{5000};
// Time after a document is shown before memory is read, so that work finishing just after counts.
constexpr std::chrono::milliseconds kSettle{300};

struct Document {
  std::string file;
  Rgb colour;
};

struct Options {
  Rgb ready;
  std::optional<Rgb> coldColour;
  std::vector<std::string> coldCommand;
  std::string program;
  std::vector<Document> documents;
};

[[noreturn]] void usage()
{
  std::fputs("usage: orvex_bench_open_series --ready R,G,B [--cold R,G,B COMMAND] -- PROGRAM FILE R,G,B "
             "[FILE R,G,B...]\n",
             stderr);
  std::exit(2);
}

Rgb parseColour(const char* text)
{
  Rgb colour;
  if (std::sscanf(text, "%d,%d,%d", &colour.red, &colour.green, &colour.blue) != 3)
    usage();
  return colour;
}

Options parseOptions(int argc, char** argv)
{
  if (argc < 4 || std::string_view(argv[1]) != "--ready")
    usage();
  Options options;
  options.ready = parseColour(argv[2]);
  int next = 3;
  if (std::string_view(argv[next]) == "--cold") {
    if (argc < next + 3)
      usage();
    options.coldColour = parseColour(argv[next + 1]);
    std::istringstream words(argv[next + 2]);
    for (std::string word; words >> word;)
      options.coldCommand.push_back(word);
    next += 3;
  }
  if (argc < next + 4 || (argc - next - 2) % 2 != 0 || std::string_view(argv[next]) != "--")
    usage();
  options.program = argv[next + 1];
  for (int i = next + 2; i + 1 < argc; i += 2)
    options.documents.push_back({argv[i], parseColour(argv[i + 1])});
  return options;
}

// Polls until the probe sees its colour; false if the process died or the timeout passed.
bool waitUntilShown(const ScreenProbe& probe, pid_t instance)
{
  const auto deadline = Clock::now() + kTimeout;
  while (!probe.showsColour()) {
    if (Clock::now() > deadline || waitpid(instance, nullptr, WNOHANG) == instance)
      return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

std::optional<ScreenProbe> clearProbe(Rgb colour)
{
  auto probe = ScreenProbe::open(colour, kTolerance, kRowStep);
  if (!probe || !probe->waitUntilClear(kClearTimeout))
    return std::nullopt;
  return probe;
}

pid_t spawnWords(std::vector<std::string> words)
{
  std::vector<char*> command;
  for (std::string& word : words)
    command.push_back(word.data());
  command.push_back(nullptr);
  return spawn(command.data());
}

// Opens one document through the running instance; its open time, or nothing if it never showed.
std::optional<Milliseconds> openOne(const Options& options, const Document& document, pid_t instance)
{
  const auto probe = clearProbe(document.colour);
  if (!probe)
    return std::nullopt;
  const auto start = Clock::now();
  const pid_t client = spawnWords({options.program, "--shell-open", document.file});
  if (client < 0 || !waitUntilShown(*probe, instance))
    return std::nullopt;
  const Milliseconds shown = Clock::now() - start;
  waitpid(client, nullptr, 0);
  return shown;
}

// Starts the baseline cold and times it until its colour is on screen; then ends it.
std::optional<Milliseconds> startCold(const Options& options)
{
  const auto probe = clearProbe(*options.coldColour);
  if (!probe)
    return std::nullopt;
  const auto start = Clock::now();
  const pid_t baseline = spawnWords(options.coldCommand);
  const bool shown = baseline > 0 && waitUntilShown(*probe, baseline);
  const Milliseconds elapsed = Clock::now() - start;
  if (baseline > 0)
    terminate(baseline);
  // The instance's windows that it covered are drawn again before the next document.
  std::this_thread::sleep_for(kSettle);
  return shown ? std::optional(elapsed) : std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
  const Options options = parseOptions(argc, argv);
  const auto ready = clearProbe(options.ready);
  if (!ready) {
    std::fputs("orvex_bench_open_series: no display, or the ready colour is already on screen\n", stderr);
    return 2;
  }
  std::vector<char*> command{const_cast<char*>(options.program.c_str()), nullptr};
  const pid_t instance = spawn(command.data());
  if (instance < 0 || !waitUntilShown(*ready, instance)) {
    std::fprintf(stderr, "orvex_bench_open_series: %s showed no empty frame\n", options.program.c_str());
    terminate(instance);
    return 1;
  }
  std::this_thread::sleep_for(kSettle);
  std::printf("ready_rss_kib=%ld\n", statusKib(instance, "VmRSS").value_or(-1));

  int number = 0;
  const auto coldRun = [&] {
    if (!options.coldColour)
      return true;
    const auto started = startCold(options);
    if (started)
      std::printf("cold=%d start_ms=%.1f\n", number, started->count());
    else
      std::fprintf(stderr, "orvex_bench_open_series: %s showed nothing\n", options.coldCommand[0].c_str());
    return started.has_value();
  };
  for (const Document& document : options.documents) {
    ++number;
    // Which goes first alternates, so that neither always follows the other.
    if (number % 2 == 0 && !coldRun()) {
      terminate(instance);
      return 1;
    }
    const auto shown = openOne(options, document, instance);
    if (!shown) {
      std::fprintf(stderr, "orvex_bench_open_series: %s was not shown\n", document.file.c_str());
      terminate(instance);
      return 1;
    }
    std::this_thread::sleep_for(kSettle);
    std::printf("document=%d open_ms=%.1f rss_kib=%ld\n", number, shown->count(),
                statusKib(instance, "VmRSS").value_or(-1));
    if (number % 2 == 1 && !coldRun()) {
      terminate(instance);
      return 1;
    }
    std::fflush(stdout);
  }
  terminate(instance);
  return 0;
}
