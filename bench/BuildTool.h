#pragma once
// Runs glimmerax-build (GLX_BUILD_TOOL), or another program, as the
// benches measure it: its standard output discarded, and its errors too
// when asked; its exit status, the child's peak resident memory and the
// wall time kept.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace glx::bench {

struct ToolRun {
  int status = -1;  // the exit code, 128 + the signal, or -1 when it did not start
  long peakKilobytes = 0;
  double seconds = 0;
};

// args[0] is the program's path.
inline ToolRun RunProgram(std::vector<std::string> args, bool discardErrors) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (discardErrors) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  ToolRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  if (error == 0 && wait4(pid, &status, 0, &usage) == pid) {
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peakKilobytes = usage.ru_maxrss;
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return run;
}

inline ToolRun RunBuildTool(std::vector<std::string> args, bool discardErrors) {
  args.insert(args.begin(), GLX_BUILD_TOOL);
  return RunProgram(std::move(args), discardErrors);
}

}  // namespace glx::bench
