/*
 * Checks that calls a worker hands to the GUI thread run on that thread while a MainThreadWaker
 * exists. The calls are TThread::Synchronize, the OnTerminate handler and MainThreadQueue::Post.
 * The GUI thread may sit in a Qt event loop, block in WaitFor, or only process events later.
 */
#include "gui/services/MainThreadWaker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <functional>

#include "platform/threads/Thread.h"

namespace glx {
namespace {

class BodyThread : public TThread {
 public:
  explicit BodyThread(std::function<void()> body) : body_(std::move(body)) {}
  ~BodyThread() override { TerminateAndWait(); }

 private:
  void Execute() override { body_(); }
  std::function<void()> body_;
};

// Synchronize calls made by body, counting those that ran on the GUI thread.
struct SynchronizingWorker {
  std::atomic<int> on_gui{0};
  // on_gui is declared before thread, so the counter is constructed before the thread's lambda can
  // reach it.
  BodyThread thread{[this] {
    for (int i = 0; i < 10; ++i)
      TThread::Synchronize([this] {
        if (MainThreadQueue::IsMainThread()) ++on_gui;
      });
  }};
};

TEST(MainThreadWaker, SynchronizeAndOnTerminateRunFromTheGuiEventLoop) {
  MainThreadWaker waker;
  SynchronizingWorker worker;
  QEventLoop loop;
  bool terminated_on_gui = false;
  worker.thread.SetOnTerminate([&](TThread&) {
    terminated_on_gui = MainThreadQueue::IsMainThread();
    loop.quit();
  });
  worker.thread.Resume();
  // The timer ends the loop if OnTerminate never fires, so a hang fails the expectations instead
  // of stalling.
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_TRUE(terminated_on_gui);
  EXPECT_TRUE(worker.thread.WaitFor(std::chrono::seconds(10)));
  EXPECT_EQ(worker.on_gui, 10);
}

TEST(MainThreadWaker, SynchronizeRunsWhileTheGuiThreadSitsInWaitFor) {
  MainThreadWaker waker;
  SynchronizingWorker worker;
  worker.thread.Resume();
  EXPECT_TRUE(worker.thread.WaitFor(std::chrono::seconds(10)));
  EXPECT_EQ(worker.on_gui, 10);
  // The drain events posted meanwhile find an empty queue.
  QCoreApplication::processEvents();
}

TEST(MainThreadWaker, CallsQueuedBeforeItExistedRunOnceTheLoopRuns) {
  bool ran = false;
  // Posted before any waker exists, so the test expects the waker to pick up calls that were
  // already queued.
  MainThreadQueue::Post([&] { ran = true; });
  MainThreadWaker waker;
  QCoreApplication::processEvents();
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace glx
