/*
 * Runs a program in a forked child whose standard output goes into a pipe, collects everything it
 * writes and then reaps it. Standard error is not captured. If the pipe cannot be made, the result
 * keeps exitCode -1 and empty output.
 */
#include "ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace glx::test {

namespace {

[[noreturn]] void ExecChild(const std::vector<std::string>& args, const std::string& cwd,
                            const std::string& path, int outFd) {
  dup2(outFd, STDOUT_FILENO);
  // A failed change of folder or PATH ends the child with 127, the same code as a failed execv, so
  // the caller sees one failure value.
  if ((!cwd.empty() && chdir(cwd.c_str()) != 0) ||
      (!path.empty() && setenv("PATH", path.c_str(), 1) != 0))
    _exit(127);
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

}  // namespace

ChildResult RunChild(const std::vector<std::string>& args, const std::string& cwd,
                     const std::string& path) {
  ChildResult result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0)
    return result;
  pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    ExecChild(args, cwd, path, pipeFds[1]);
  }
  // The parent must close its write end, or read would never see end-of-file; the loop then ends
  // only when every process holding the pipe has closed it.
  close(pipeFds[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
    result.output.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    result.exitCode = WEXITSTATUS(status);
  return result;
}

}  // namespace glx::test
