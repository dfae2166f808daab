#pragma once
// Running the real glimmerax from a test: the project it opens, a started
// process killed when the test leaves it running, waits that poll until
// something holds, requests to the running instance, and reading the files
// the program leaves behind.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "GeneratedPhotos.h"
#include "PrivateHome.h"
#include "model/project/Project.h"
#include "support/FileBytes.h"
#include "support/RecordingMessageHost.h"

extern char** environ;

namespace glx::test {

using namespace std::chrono_literals;
constexpr auto kProgramTimeout = std::chrono::seconds(60);  // a loaded machine starts a Qt program slowly

// Polls until check() holds or the time is up; a failure names what it
// waited for.
template <typename Check>
[[nodiscard]] ::testing::AssertionResult WaitFor(Check check, std::string_view what,
                                                 std::chrono::seconds timeout = kProgramTimeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!check()) {
    if (std::chrono::steady_clock::now() > end)
      return ::testing::AssertionFailure() << "gave up after " << timeout.count() << " s waiting for " << what;
    std::this_thread::sleep_for(20ms);
  }
  return ::testing::AssertionSuccess();
}

// made: a whole-folder project over home's photos folder with the exhibit
// folder beside it (created), saved as path. False when path could not be
// opened as a project.
[[nodiscard]] inline bool SavePhotoProject(CProject& made, const PrivateHome& home, const std::string& path) {
  RecordingMessageHost boxes;
  return SaveProjectOverPhotos(made, home, path);
}

// Sends one request line to the instance whose runtime folder is given (a
// test run's instance takes "quit" and "click NAME"); its answer.
inline std::string RequestInstance(const std::string& runtimeFolder, const std::string& line) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = runtimeFolder + "/instance.socket";
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  std::string answer;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      write(fd, (line + "\n").data(), line.size() + 1) == static_cast<ssize_t>(line.size() + 1)) {
    char c;
    while (read(fd, &c, 1) == 1 && c != '\n') answer += c;
  }
  close(fd);
  return answer;
}

class Process {
 public:
  // extraEnvironment: "NAME=value" entries added to (or replacing those of)
  // the test's own environment; a bare "NAME" takes the variable out.
  Process(const std::string& program, const std::vector<std::string>& arguments,
          const std::vector<std::string>& extraEnvironment) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string_view entry(*e);
      bool replaced = false;
      for (const std::string& extra : extraEnvironment)
        replaced = replaced || entry.starts_with(extra.substr(0, extra.find('=')) + "=");
      // Under a display the program runs on it, not offscreen.
      if (replaced || (entry.starts_with("QT_QPA_PLATFORM=") && std::getenv("DISPLAY"))) continue;
      env.emplace_back(entry);
    }
    for (const std::string& extra : extraEnvironment)
      if (extra.find('=') != std::string::npos) env.push_back(extra);
    std::vector<char*> envp, argv{const_cast<char*>(program.c_str())};
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    started_ = posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) == 0;
  }
  ~Process() {
    if (started_ && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool Started() const { return started_; }
  pid_t Pid() const { return pid_; }
  // The exit status; -1 when it did not end in time or ended by a signal.
  int Wait(std::chrono::seconds timeout = kProgramTimeout) {
    int status = 0;
    const bool ended = started_ && WaitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; },
                                                 "the program to end", timeout);
    exited_ = ended;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  bool started_ = false;
  bool exited_ = false;
};

}  // namespace glx::test
