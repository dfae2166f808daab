#pragma once
// Runs a shell command line and collects what it prints, for tests that
// start a program the way a user's shell would.

#include <stdio.h>
#include <sys/wait.h>

#include <string>

namespace glx::test {

struct ShellOutcome {
  int status = -1;     // the exit status; -1 when it did not exit by itself
  std::string output;  // standard output and standard error, interleaved
};

inline ShellOutcome RunShell(const std::string& command) {
  ShellOutcome outcome;
  FILE* pipe = popen(("(" + command + ") 2>&1").c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) outcome.output.append(buffer, n);
  const int status = pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

}  // namespace glx::test
