#include "platform/threads/Thread.h"

#include <algorithm>
#include <cassert>

namespace glx {
namespace {

// How long a waiting main thread sleeps at most between looks at the thread;
// a finished thread wakes it at once, this only bounds a missed wake.
constexpr std::chrono::milliseconds kMainWaitSlice(100);

}  // namespace

TThread::TThread() = default;

TThread::~TThread() {
  TerminateAndWait();
  if (thread_.joinable()) thread_.join();
}

void TThread::Resume() {
  std::lock_guard lock(mutex_);
  if (!started_) {
    started_ = true;
    suspended_ = false;
    thread_ = std::thread([this] { Run(); });
  } else if (suspended_ && !finished_) {
    suspended_ = false;
    changed_.notify_all();
  }
}

bool TThread::Suspended() const {
  std::lock_guard lock(mutex_);
  return suspended_;
}

void TThread::Terminate() { terminated_ = true; }

bool TThread::Terminated() const { return terminated_; }

bool TThread::Finished() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

void TThread::WaitFor() { WaitUntil({}, true); }

bool TThread::WaitFor(std::chrono::milliseconds timeout) {
  return WaitUntil(std::chrono::steady_clock::now() + timeout, false);
}

void TThread::TerminateAndWait() {
  Terminate();
  {
    std::lock_guard lock(mutex_);
    if (started_ && suspended_) {
      suspended_ = false;
      changed_.notify_all();
    }
  }
  WaitFor();
}

void TThread::SetOnTerminate(TerminateHandler handler) {
  std::lock_guard lock(mutex_);
  on_terminate_ = std::move(handler);
}

void TThread::Synchronize(const MainThreadQueue::Call& call) { MainThreadQueue::RunOnMain(call); }

std::exception_ptr TThread::FatalException() const {
  std::lock_guard lock(mutex_);
  return fatal_;
}

void TThread::Suspend() {
  std::unique_lock lock(mutex_);
  assert(body_id_ == std::this_thread::get_id() && "only the body suspends its thread");
  suspended_ = true;
  changed_.wait(lock, [this] { return !suspended_; });
}

void TThread::Run() {
  TerminateHandler handler;
  {
    std::lock_guard lock(mutex_);
    body_id_ = std::this_thread::get_id();
  }
  // Nothing may escape the thread's edge: keep the first error for the owner.
  std::exception_ptr error;
  try {
    Execute();
  } catch (...) {
    error = std::current_exception();
  }
  {
    std::lock_guard lock(mutex_);
    handler = on_terminate_;
    fatal_ = error;
  }
  if (handler) {
    try {
      MainThreadQueue::RunOnMain([&] { handler(*this); });
    } catch (...) {
      if (!error) error = std::current_exception();
    }
  }
  {
    std::lock_guard lock(mutex_);
    fatal_ = error;
    finished_ = true;
    changed_.notify_all();
  }
  MainThreadQueue::Wake();
}

bool TThread::WaitUntil(std::chrono::steady_clock::time_point deadline, bool forever) {
  std::unique_lock lock(mutex_);
  if (!started_) return true;
  assert(body_id_ != std::this_thread::get_id() && "a thread cannot wait for itself");
  if (!MainThreadQueue::IsMainThread()) {
    auto done = [this] { return finished_; };
    if (forever) {
      changed_.wait(lock, done);
      return true;
    }
    return changed_.wait_until(lock, deadline, done);
  }
  // The main thread keeps running queued calls while it waits: the body may
  // be blocked in Synchronize or in handing over its termination handler.
  while (!finished_) {
    lock.unlock();
    auto slice = kMainWaitSlice;
    if (!forever) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return Finished();
      slice = std::min(slice, left);
    }
    MainThreadQueue::WaitAndDrain(slice);
    lock.lock();
  }
  return true;
}

}  // namespace glx
