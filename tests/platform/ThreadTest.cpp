/*
 * Runs TThread bodies given as functions: a thread starts suspended, runs after Resume, and at its
 * end calls its termination handler on the main thread. The tests show WaitFor on the main thread
 * serving Synchronize calls, a body's exception kept, and a nested thread waited for from a
 * worker.
 */
#include "platform/threads/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/WaitUntil.h"

namespace glx {
namespace {

using std::chrono::milliseconds;

// A thread whose body is a function, so each test states its body inline.
class BodyThread : public TThread {
 public:
  explicit BodyThread(std::function<void(BodyThread&)> body) : body_(std::move(body)) {}
  // Ending the thread here, before body_ and the test's captured locals go, leaves no body running
  // on freed state; a thread never resumed ends without running its body.
  ~BodyThread() override { TerminateAndWait(); }
  using TThread::Suspend;

 private:
  void Execute() override { body_(*this); }
  std::function<void(BodyThread&)> body_;
};

class ThreadTest : public testing::Test {
 protected:
  // Each test marks its own thread as main, so IsMainThread in bodies and handlers judges against
  // it.
  void SetUp() override { MainThreadQueue::SetMainThread(); }
};

TEST_F(ThreadTest, SynchronizeWhileTheMainThreadWaitsDoesNotDeadlock) {
  std::atomic<int> on_main{0};
  BodyThread worker([&](BodyThread&) {
    for (int i = 0; i < 20; ++i) {
      TThread::Synchronize([&] {
        if (MainThreadQueue::IsMainThread()) ++on_main;
      });
    }
  });
  worker.Resume();
  // Twenty Synchronize calls need the main thread while it sits in WaitFor; they finish only
  // because the wait serves them.
  worker.WaitFor();
  EXPECT_TRUE(worker.Finished());
  EXPECT_EQ(on_main, 20);
}

TEST_F(ThreadTest, TerminationHandlerRunsOnTheMainThreadAfterTheBody) {
  std::atomic<bool> body_done{false};
  bool handler_on_main = false;
  bool body_done_first = false;
  TThread* sender = nullptr;
  BodyThread worker([&](BodyThread&) { body_done = true; });
  worker.SetOnTerminate([&](TThread& t) {
    handler_on_main = MainThreadQueue::IsMainThread();
    body_done_first = body_done;
    sender = &t;
  });
  // A new thread starts suspended; its body runs only after Resume.
  EXPECT_TRUE(worker.Suspended());
  worker.Resume();
  worker.WaitFor();
  EXPECT_TRUE(handler_on_main);
  EXPECT_TRUE(body_done_first);
  EXPECT_EQ(sender, &worker);
  EXPECT_FALSE(worker.FatalException());
}

TEST_F(ThreadTest, ExceptionFromTheBodyIsKeptAndTheHandlerStillRuns) {
  bool handler_ran = false;
  BodyThread worker([](BodyThread&) { throw std::runtime_error("disk full"); });
  worker.SetOnTerminate([&](TThread&) { handler_ran = true; });
  worker.Resume();
  worker.WaitFor();
  EXPECT_TRUE(handler_ran);
  ASSERT_TRUE(worker.FatalException());
  try {
    std::rethrow_exception(worker.FatalException());
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "disk full");
  }
}

TEST_F(ThreadTest, NeverResumedThreadIsWaitedForAtOnceAndNeverRuns) {
  bool ran = false;
  {
    BodyThread idle([&](BodyThread&) { ran = true; });
    idle.WaitFor();
    // A zero timeout still reports true: a thread never resumed counts as done waiting at once,
    // though Finished stays false.
    EXPECT_TRUE(idle.WaitFor(milliseconds(0)));
    EXPECT_TRUE(idle.Suspended());
    EXPECT_FALSE(idle.Finished());
  }
  EXPECT_FALSE(ran);
}

TEST_F(ThreadTest, WaitFromAnotherThreadWhileTheBodySynchronizes) {
  // A nested engine: its creator's thread waits for it while its body calls
  // into the main thread, which is busy draining.
  std::atomic<bool> outer_done{false};
  bool inner_handler_on_main = false;
  BodyThread outer([&](BodyThread&) {
    // Runs on the outer thread, not main; its Synchronize is served by the main thread waiting in
    // outer.WaitFor.
    BodyThread inner([](BodyThread&) { TThread::Synchronize([] {}); });
    inner.SetOnTerminate([&](TThread&) { inner_handler_on_main = MainThreadQueue::IsMainThread(); });
    inner.Resume();
    inner.WaitFor();
    outer_done = inner.Finished();
  });
  outer.Resume();
  outer.WaitFor();
  EXPECT_TRUE(outer_done);
  EXPECT_TRUE(inner_handler_on_main);
}

TEST_F(ThreadTest, SuspendedBodyResumesAndEndsWhenTerminated) {
  std::atomic<int> rounds{0};
  BodyThread worker([&](BodyThread& self) {
    while (!self.Terminated()) {
      ++rounds;
      self.Suspend();
    }
  });
  worker.Resume();
  for (int round : {1, 2}) {
    if (round > 1) worker.Resume();
    ASSERT_TRUE(test::WaitUntil([&] { return rounds >= round && worker.Suspended(); }, std::chrono::seconds(20),
                                "the body to suspend itself after round " + std::to_string(round)));
  }
  // A timed wait on a thread that stays suspended gives up.
  worker.Terminate();
  // The body sits in Suspend, so a 20 ms wait gives up and returns false even though Terminate was
  // called.
  EXPECT_FALSE(worker.WaitFor(milliseconds(20)));
  // After this the body wakes, sees Terminated and leaves the loop without another round, so
  // rounds stays 2.
  worker.TerminateAndWait();
  EXPECT_TRUE(worker.Finished());
  EXPECT_EQ(rounds, 2);
}

}  // namespace
}  // namespace glx
