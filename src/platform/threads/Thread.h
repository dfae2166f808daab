#pragma once
// The class library's thread object: a body (Execute) that runs on a thread
// of its own once resumed, calls into the main thread (Synchronize), and a
// termination handler that runs on the main thread after the body.
//
// The main thread is the one MainThreadQueue knows. Whenever a thread object
// calls into it, the main thread must drain that queue: the GUI does so from
// its event loop, WaitFor does so while it waits.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/threads/MainThreadQueue.h"

namespace glx {

class TThread {
 public:
  using TerminateHandler = std::function<void(TThread& sender)>;

  // Created suspended: the body starts with the first Resume. (A thread
  // cannot start from this constructor: the derived object that holds
  // Execute is not built yet. A derived class that starts at once calls
  // Resume at the end of its own constructor.)
  TThread();
  // Ends the thread as TerminateAndWait does. A derived class whose body
  // uses the derived object's members calls TerminateAndWait in its own
  // destructor, since they are gone before this one runs.
  virtual ~TThread();
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  // Starts the body the first time; later wakes a body that suspended
  // itself. Does nothing for a running or finished body.
  void Resume();
  // True before the first Resume and while the body is suspended.
  bool Suspended() const;

  // Asks the body to end; the body looks at Terminated when it sees fit.
  void Terminate();
  bool Terminated() const;
  // True once the body has returned and the termination handler has run.
  bool Finished() const;

  // Waits until Finished, draining the main-thread queue meanwhile when
  // called on the main thread (so the body's Synchronize calls and the
  // termination handler can run). Returns at once when the body never started.
  void WaitFor();
  // The same, for at most timeout; true when the thread has finished (or
  // never started).
  bool WaitFor(std::chrono::milliseconds timeout);

  // Terminate, wake a suspended body, WaitFor. A body that never started
  // stays unstarted.
  void TerminateAndWait();

  // Runs on the main thread after the body has returned, before Finished
  // becomes true; set it before Resume.
  void SetOnTerminate(TerminateHandler handler);

  // Runs call on the main thread and returns when it has run; an exception
  // thrown by call is rethrown here. Callable from any thread.
  static void Synchronize(const MainThreadQueue::Call& call);

  // The exception that escaped Execute (or the termination handler), if any;
  // read it from the termination handler on (which then sees the body's).
  std::exception_ptr FatalException() const;

 protected:
  // The body. An exception that escapes it is kept (FatalException).
  virtual void Execute() = 0;
  // Suspends the body until Resume or TerminateAndWait; body only.
  void Suspend();

 private:
  void Run();
  bool WaitUntil(std::chrono::steady_clock::time_point deadline, bool forever);

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool started_ = false;
  bool suspended_ = true;
  std::atomic<bool> terminated_{false};
  bool finished_ = false;
  std::thread::id body_id_;
  TerminateHandler on_terminate_;
  std::exception_ptr fatal_;
  std::thread thread_;
};

}  // namespace glx
