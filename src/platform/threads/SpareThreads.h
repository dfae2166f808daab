#pragma once
// SpareThreads: the process's threads that have done their work and wait
// for more, so that work can start on a thread without making one (on some
// machines making a thread costs a few hundred microseconds; waking one, a
// few). A thread that waits a minute unused ends.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace glx {

class SpareThreads {
 public:
  // The process's one set; never destroyed, as its threads may still wait
  // in it when the process ends.
  static SpareThreads& Get();

  // Runs work on a spare thread, or on a new one when none is spare, and
  // then done. The thread is spare again before done runs, so work handed
  // out once done has run finds it. Throws std::system_error when no
  // thread can be made.
  void Run(std::function<void()> work, std::function<void()> done);

 private:
  struct Job {
    std::function<void()> work;
    std::function<void()> done;
  };
  static constexpr std::chrono::seconds kIdleLife{60};

  SpareThreads() = default;
  void Serve(Job job);

  std::mutex mutex_;
  std::condition_variable offered_;
  std::deque<Job> jobs_;  // handed out, not taken yet
  unsigned spare_ = 0;    // threads that will take a job
};

}  // namespace glx
