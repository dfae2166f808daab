#pragma once
// WorkerPool: a fixed set of worker threads that run posted tasks, the
// first posted first started. The poster keeps a future per task and so
// decides itself in which order it takes the results, whatever order the
// workers finish in.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace glx {

class WorkerPool {
 public:
  // workers 0: one per core.
  explicit WorkerPool(unsigned workers);
  // Drops the tasks not started yet and waits for the running ones.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The number of cores the machine offers this process (at least 1).
  static unsigned CoreCount();
  unsigned Size() const { return static_cast<unsigned>(threads_.size()); }

  // Runs task on a worker. The future is ready once task has returned and
  // carries the exception that escaped it; a task dropped unstarted leaves
  // it broken (std::future_errc::broken_promise).
  std::future<void> Post(std::function<void()> task);

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<void()>> queue_;
  bool closing_ = false;
  std::vector<std::jthread> threads_;
};

}  // namespace glx
