#pragma once
// Calls that worker threads hand to the main thread. The main thread is the
// one that called SetMainThread (the GUI at start, each test's main thread).
// A worker posting with RunOnMain blocks until the main thread has run the
// call; the main thread runs queued calls whenever it drains the queue: the
// GUI from a posted event (SetWakeup), a waiting main thread from its wait.

#include <chrono>
#include <functional>

namespace glx {

class MainThreadQueue {
 public:
  using Call = std::function<void()>;

  // Marks the calling thread as the main thread.
  static void SetMainThread();
  static bool IsMainThread();

  // Runs call on the main thread and returns when it has run. On the main
  // thread it runs at once. An exception thrown by call is rethrown here.
  static void RunOnMain(const Call& call);

  // Queues call for the main thread without waiting for it.
  static void Post(Call call);

  // Runs every queued call; main thread only. Returns how many ran.
  static size_t Drain();

  // Main thread: waits until a call is queued, Wake is called or timeout
  // passes, then drains. Returns how many calls ran.
  static size_t WaitAndDrain(std::chrono::milliseconds timeout);

  // Interrupts a WaitAndDrain (for example when a thread the main thread
  // waits for has ended).
  static void Wake();

  // Called (from any thread) whenever a call is queued; the GUI installs a
  // function that posts an event whose handler calls Drain.
  static void SetWakeup(Call wakeup);
};

}  // namespace glx
