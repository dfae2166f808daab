/*
 * Checks that RunOnMain, called from a worker, runs its function on the thread marked by
 * SetMainThread, blocks until that thread drains it, and rethrows in the worker an exception
 * thrown there.
 */
#include "platform/threads/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "support/WaitUntil.h"

namespace glx {
namespace {

TEST(MainThreadQueue, WorkerCallRunsOnMainThreadAndBlocksUntilDone) {
  MainThreadQueue::SetMainThread();
  std::atomic<bool> ran_on_main{false};
  std::atomic<bool> worker_done{false};
  std::thread worker([&] {
    MainThreadQueue::RunOnMain([&] { ran_on_main = MainThreadQueue::IsMainThread(); });
    worker_done = true;
  });
  // Each poll drains the queue for up to 50 ms, then the comma operator rereads worker_done; a
  // poll that only read the flag would leave the worker's call queued and blocked for good.
  ASSERT_TRUE(test::WaitUntil([&] { return worker_done || (MainThreadQueue::WaitAndDrain(std::chrono::milliseconds(50)), worker_done); },
                              std::chrono::seconds(20), "the worker to finish"));
  worker.join();
  EXPECT_TRUE(ran_on_main);
}

TEST(MainThreadQueue, ExceptionReachesTheWorker) {
  MainThreadQueue::SetMainThread();
  std::atomic<bool> caught{false};
  std::atomic<bool> worker_done{false};
  std::thread worker([&] {
    try {
      // Thrown on the main thread during a drain, yet caught here in the worker.
      MainThreadQueue::RunOnMain([] { throw std::runtime_error("boom"); });
    } catch (const std::runtime_error&) {
      caught = true;
    }
    worker_done = true;
  });
  ASSERT_TRUE(test::WaitUntil([&] { return worker_done || (MainThreadQueue::WaitAndDrain(std::chrono::milliseconds(50)), worker_done); },
                              std::chrono::seconds(20), "the worker to finish"));
  worker.join();
  EXPECT_TRUE(caught);
}

}  // namespace
}  // namespace glx
