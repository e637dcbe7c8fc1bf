#pragma once
// Starting, ending and reading the memory of the programs the benchmarks measure.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <sys/types.h>

// Forks and execs the command in a process group of its own; -1 if it cannot fork.
pid_t spawn(char** command);
// SIGTERM to the command's group, then SIGKILL if it lingers; returns the command's resource usage.
rusage terminate(pid_t pid);
// Runs a command to its end; true if it exited with status 0.
bool runToEnd(std::vector<std::string> words);
// A memory figure of /proc/PID/status in KiB, e.g. "VmHWM" (the peak) or "VmRSS" (the present).
std::optional<long> statusKib(pid_t pid, std::string_view field);
