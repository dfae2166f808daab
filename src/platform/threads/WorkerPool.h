#pragma once
// WorkerPool: a set of worker threads that run posted tasks, the first
// posted first started. The poster keeps a future per task and so decides
// itself in which order it takes the results, whatever order the workers
// finish in. A worker is started when a task is posted that no idle worker
// will take, up to the pool's size: the first task need not wait for the
// last worker to start. Workers are threads that served an earlier pool
// where there are any: making a thread costs many times waking one.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>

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
  // The most workers the pool runs.
  unsigned Size() const { return size_; }

  // Runs task on a worker. The future is ready once task has returned and
  // carries the exception that escaped it; a task dropped unstarted leaves
  // it broken (std::future_errc::broken_promise). A worker whose thread
  // cannot be made is done without while the pool has another; with none,
  // Post throws (std::system_error) and task is dropped.
  std::future<void> Post(std::function<void()> task);

 private:
  // Runs Work on a thread for a worker counted started; uncounts it when
  // no thread can be made, and then, if it was the only one, drops the
  // queue and rethrows.
  void StartWorker();
  void Work();

  // Called by a worker once it takes no further task; the pool may be
  // gone when it returns.
  void Left();

  const unsigned size_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable allLeft_;
  std::deque<std::packaged_task<void()>> queue_;
  unsigned idle_ = 0;     // workers waiting for a task
  unsigned started_ = 0;  // grows under mutex_ up to size_
  unsigned working_ = 0;  // workers that have not left
  bool closing_ = false;
};

}  // namespace glx
