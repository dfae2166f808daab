#include "platform/threads/WorkerPool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "support/ThreadLimit.h"
#include "support/WaitUntil.h"

namespace glx {
namespace {

TEST(WorkerPoolTest, RunsTasksAtOnceAndHandsBackResultsAndExceptions) {
  constexpr unsigned kWorkers = 4;
  WorkerPool pool(kWorkers);
  EXPECT_EQ(pool.Size(), kWorkers);
  // Each of the first tasks waits for all the others: they can only end
  // when every worker runs one at the same time.
  std::barrier meeting(kWorkers);
  std::vector<int> results(16, 0);
  std::vector<std::future<void>> done;
  for (size_t i = 0; i < results.size(); ++i) {
    done.push_back(pool.Post([&, i] {
      if (i < kWorkers) meeting.arrive_and_wait();
      results[i] = int(i) * 2;
    }));
  }
  done.push_back(pool.Post([] { throw std::runtime_error("broken"); }));
  for (size_t i = 0; i < results.size(); ++i) {
    done[i].get();
    EXPECT_EQ(results[i], int(i) * 2);
  }
  EXPECT_THROW(done.back().get(), std::runtime_error);
}

// However the ending meets the queue, every future comes back: done for a
// task that ran to its end, broken for one dropped before it started.
TEST(WorkerPoolTest, EndingWaitsForRunningTasksAndDropsTheRest) {
  std::atomic<bool> release = false;
  std::atomic<int> ran = 0;
  std::vector<std::future<void>> done;
  std::jthread releaser;
  {
    WorkerPool pool(1);
    std::promise<void> started;
    done.push_back(pool.Post([&] {
      started.set_value();
      EXPECT_TRUE(test::WaitUntil([&] { return release.load(); }, std::chrono::seconds(20), "the release"));
      ++ran;
    }));
    for (int i = 0; i < 50; ++i) done.push_back(pool.Post([&] { ++ran; }));
    started.get_future().wait();
    releaser = std::jthread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      release = true;
    });
  }
  int broken = 0;
  for (std::future<void>& future : done) {
    try {
      future.get();
    } catch (const std::future_error& error) {
      EXPECT_EQ(error.code(), std::future_errc::broken_promise);
      ++broken;
    }
  }
  EXPECT_GE(ran, 1);
  EXPECT_EQ(ran + broken, int(done.size()));
}

// A pool started after another has ended makes no thread: it runs on the
// threads the first one used.
TEST(WorkerPoolTest, ALaterPoolRunsOnTheThreadsOfAnEndedOne) {
  const auto threads = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                         std::filesystem::directory_iterator());
  };
  // Two tasks that can only end together, so both workers start.
  const auto runTwoAtOnce = [](WorkerPool& pool) {
    std::barrier meeting(2);
    std::future<void> first = pool.Post([&] { meeting.arrive_and_wait(); });
    std::future<void> second = pool.Post([&] { meeting.arrive_and_wait(); });
    first.get();
    second.get();
  };
  {
    WorkerPool earlier(2);
    runTwoAtOnce(earlier);
  }
  const auto before = threads();
  WorkerPool later(2);
  runTwoAtOnce(later);
  EXPECT_EQ(threads(), before);
}

// Where no thread can be made, Post throws and leaves nothing waiting;
// where only one can, every task runs on that one.
void RunWithThreadsRefused() {
  test::LimitNewThreads(0);
  try {
    WorkerPool none(2);
    none.Post([] {});
    _exit(5);
  } catch (const std::system_error&) {
  }
  test::LimitNewThreads(1);
  WorkerPool one(3);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::vector<std::future<void>> done;
  done.push_back(one.Post([released] { released.wait(); }));
  // No idle worker takes these: the pool asks for threads it is refused.
  for (int i = 0; i < 4; ++i) done.push_back(one.Post([] {}));
  release.set_value();
  for (std::future<void>& task : done) task.get();
  _exit(0);
}

TEST(WorkerPoolDeathTest, RefusedThreadsAreDoneWithoutOrReportedAtPost) {
  if (geteuid() != 0) GTEST_SKIP() << "a user's task limit is taken as root, for a user of its own";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunWithThreadsRefused(), ::testing::ExitedWithCode(0), "");
}

TEST(WorkerPoolTest, NoCountMeansOnePerCore) {
  WorkerPool pool(0);
  EXPECT_EQ(pool.Size(), WorkerPool::CoreCount());
  EXPECT_GE(pool.Size(), 1u);
}

}  // namespace
}  // namespace glx
