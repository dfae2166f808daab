#pragma once
// For tests of what happens when the system refuses threads: makes the
// process a user of its own whose tasks may grow by more threads only.
// Needs root's rights (a user's task limit binds no root), and leaves the
// process without them: run it in a process of its own (a death test).

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>

namespace glx::test {

inline void LimitNewThreads(rlim_t more) {
  constexpr uid_t kUnusedUser = 4242421;
  if (setgid(kUnusedUser) != 0 || setuid(kUnusedUser) != 0) _exit(3);
  const auto tasks = std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                   std::filesystem::directory_iterator());
  rlimit limit{};
  getrlimit(RLIMIT_NPROC, &limit);
  limit.rlim_cur = rlim_t(tasks) + more;
  if (setrlimit(RLIMIT_NPROC, &limit) != 0) _exit(4);
}

}  // namespace glx::test
