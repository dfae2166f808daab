#pragma once
// Work run short of memory: a forked child whose address space is capped a
// given allowance above what it holds, so that the cap binds nothing but
// the work.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace glx::test {

// The address space the process holds now, from /proc.
inline size_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0;
  statm >> pages;
  return pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

// How work ends in a child process left allowance bytes of address space
// beyond what it holds now: the code work returns, 128 + the signal that
// ended it (a crash), or -1 when no child could be made. An exception that
// leaves work ends the child as it would end the program, never in the
// test's own frames of the child's copy.
inline int ExitOfStarvedChild(size_t allowance, const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    const rlim_t limit = MappedBytes() + allowance;
    const rlimit cap{limit, limit};
    ::setrlimit(RLIMIT_AS, &cap);
    _exit([&work]() noexcept { return work(); }());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Whether the calling test runs in a fresh process of this program; if not,
// the test is run again alone in one, expected to pass there, and this
// process's run of it ends. A limit reckoned from the process's own
// mappings holds only where no earlier test has run: malloc reuses the
// memory that their threads' arenas and their large buffers left reserved.
inline bool InAFreshProcess() {
  if (std::getenv("GLX_FRESH_PROCESS")) return true;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("GLX_FRESH_PROCESS", "1", 1);
    ::execl("/proc/self/exe", "fresh", filter.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "alone in a fresh process: status " << status;
  return false;
}

}  // namespace glx::test
