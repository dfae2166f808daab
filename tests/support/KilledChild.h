#pragma once
// Processes that end under a test: kill trials, and the id of a process
// that is gone, for files named after a writer that died.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>

namespace glx::test {

// Kill trials: the work runs in a forked child that is killed with SIGKILL
// at a moment drawn from [0, upTo] after it has started, as a power cut or
// an end-task would stop the program. The child dies with the test process
// too. Returns false when no child could be made; true once the child is
// gone, killed or ended by itself.
inline bool KillAtRandomMoment(const std::function<void()>& work, std::chrono::microseconds upTo,
                               std::mt19937& random) {
  int ready[2];
  if (::pipe(ready) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(ready[0]);
    ::close(ready[1]);
    return false;
  }
  if (child == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::close(ready[0]);
    if (::write(ready[1], "r", 1) != 1) _exit(3);
    work();
    _exit(0);
  }
  ::close(ready[1]);
  // The delay counts from the moment the child runs, not from the fork.
  char started = 0;
  const bool ran = ::read(ready[0], &started, 1) == 1;
  ::close(ready[0]);
  if (ran) {
    std::uniform_int_distribution<int64_t> delay(0, upTo.count());
    ::usleep(static_cast<useconds_t>(delay(random)));
  }
  ::kill(child, SIGKILL);
  int status = 0;
  return ::waitpid(child, &status, 0) == child && ran;
}

// The id of a process that has ended: a child that was waited for; -1
// when none could be made.
inline pid_t GonePid() {
  const pid_t child = ::fork();
  if (child == 0) _exit(0);
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child ? child : -1;
}

}  // namespace glx::test
