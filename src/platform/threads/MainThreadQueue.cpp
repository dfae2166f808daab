/*
 * Keeps one process-wide queue of calls in a static QueueState guarded by its mutex. Enqueue
 * appends a call, then signals the condition variable for a main thread in WaitAndDrain and runs
 * the installed wakeup for the GUI. Drain runs the calls in order on the main thread. RunOnMain
 * adds a completion flag of its own so that the worker blocks until its call has run.
 */
#include "platform/threads/MainThreadQueue.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace glx {
namespace {

struct QueueState {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<MainThreadQueue::Call> calls;
  MainThreadQueue::Call wakeup;
  std::thread::id main;
  bool woken = false;
};

QueueState& State() {
  static QueueState state;
  return state;
}

void Enqueue(MainThreadQueue::Call call) {
  QueueState& s = State();
  MainThreadQueue::Call wakeup;
  {
    std::lock_guard lock(s.mutex);
    s.calls.push_back(std::move(call));
    // Copied under the lock and run after the lock is released, so the mutex is not held while the
    // wakeup runs.
    wakeup = s.wakeup;
  }
  s.changed.notify_all();
  if (wakeup) wakeup();
}

}  // namespace

void MainThreadQueue::SetMainThread() {
  std::lock_guard lock(State().mutex);
  State().main = std::this_thread::get_id();
}

bool MainThreadQueue::IsMainThread() {
  std::lock_guard lock(State().mutex);
  return State().main == std::this_thread::get_id();
}

void MainThreadQueue::RunOnMain(const Call& call) {
  if (IsMainThread()) {
    call();
    return;
  }
  std::mutex done_mutex;
  std::condition_variable done_changed;
  bool done = false;
  std::exception_ptr error;
  // The call captures the worker's locals by reference; they stay alive because the worker waits
  // for done below.
  Enqueue([&] {
    try {
      call();
    } catch (...) {
      error = std::current_exception();
    }
    // Notify under the lock: the waiting worker owns the condition variable
    // on its stack and may destroy it the moment it sees done.
    std::lock_guard lock(done_mutex);
    done = true;
    done_changed.notify_all();
  });
  std::unique_lock lock(done_mutex);
  done_changed.wait(lock, [&] { return done; });
  if (error) std::rethrow_exception(error);
}

void MainThreadQueue::Post(Call call) { Enqueue(std::move(call)); }

size_t MainThreadQueue::Drain() {
  QueueState& s = State();
  size_t ran = 0;
  for (;;) {
    Call call;
    {
      std::lock_guard lock(s.mutex);
      if (s.calls.empty()) return ran;
      call = std::move(s.calls.front());
      s.calls.pop_front();
    }
    // Runs outside the lock, so a call that posts again does not block on the mutex, and the new
    // call runs in this same drain.
    call();
    ++ran;
  }
}

size_t MainThreadQueue::WaitAndDrain(std::chrono::milliseconds timeout) {
  QueueState& s = State();
  {
    std::unique_lock lock(s.mutex);
    s.changed.wait_for(lock, timeout, [&] { return !s.calls.empty() || s.woken; });
    // Cleared here so that one Wake ends one wait.
    s.woken = false;
  }
  return Drain();
}

void MainThreadQueue::Wake() {
  {
    std::lock_guard lock(State().mutex);
    State().woken = true;
  }
  State().changed.notify_all();
}

void MainThreadQueue::SetWakeup(Call wakeup) {
  std::lock_guard lock(State().mutex);
  State().wakeup = std::move(wakeup);
}

}  // namespace glx
