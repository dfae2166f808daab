#pragma once
// For tests of what happens when the system refuses threads: makes the
// process a user of its own whose tasks may grow by more threads only.
// Needs root's rights (a user's task limit binds no root), and leaves the
// process without them: run it in a process of its own (a death test).
// The task limit counts every process of that user, so each process takes
// a user named after its own id: test programs run side by side would
// otherwise spend each other's threads.

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>

namespace glx::test {

inline void LimitNewThreads(rlim_t more) {
  constexpr uid_t kUnusedUsers = 4000000;
  const uid_t user = kUnusedUsers + uid_t(getpid());
  if (setgid(user) != 0 || setuid(user) != 0) _exit(3);
  const auto tasks = std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                   std::filesystem::directory_iterator());
  rlimit limit{};
  getrlimit(RLIMIT_NPROC, &limit);
  limit.rlim_cur = rlim_t(tasks) + more;
  if (setrlimit(RLIMIT_NPROC, &limit) != 0) _exit(4);
}

}  // namespace glx::test
