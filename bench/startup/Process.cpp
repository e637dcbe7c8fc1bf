/*
 * Starts commands with fork and exec, and ends them by process group. spawn makes the group that
 * terminate later signals, so a pid given to terminate must come from spawn.
 */
#include "Process.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

pid_t spawn(char** command)
{
  const pid_t pid = fork();
  if (pid == 0) {
    // Its own process group, so that ending it also ends whatever it started.
    setpgid(0, 0);
    execvp(command[0], command);
    std::perror(command[0]);
    _exit(127);
  }
  // Set in the parent too, since either process may run first; the group then exists before spawn
  // returns.
  if (pid > 0)
    setpgid(pid, pid);
  return pid;
}

rusage terminate(pid_t pid)
{
  kill(-pid, SIGTERM);
  rusage resources{};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // wait4 returns 0 while the command still runs; the call that reaps it also fills resources.
  while (wait4(pid, nullptr, WNOHANG, &resources) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(-pid, SIGKILL);
      wait4(pid, nullptr, 0, &resources);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(-pid, SIGKILL); // anything the command left behind in its group
  return resources;
}

bool runToEnd(std::vector<std::string> words)
{
  std::vector<char*> command;
  for (std::string& word : words)
    command.push_back(word.data());
  command.push_back(nullptr);
  const pid_t pid = spawn(command.data());
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<long> statusKib(pid_t pid, std::string_view field)
{
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  // The colon keeps a field from matching a longer name that begins with it; strtol skips the
  // blanks and stops at the unit.
  const std::string prefix = std::string(field) + ":";
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(prefix))
      return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
  return std::nullopt;
}
