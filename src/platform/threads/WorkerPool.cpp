#include "platform/threads/WorkerPool.h"

#include <sched.h>

#include <thread>

#include "platform/threads/SpareThreads.h"

namespace glx {

WorkerPool::WorkerPool(unsigned workers) : size_(workers != 0 ? workers : CoreCount()) {}

WorkerPool::~WorkerPool() {
  std::deque<std::packaged_task<void()>> dropped;
  std::unique_lock lock(mutex_);
  closing_ = true;
  dropped.swap(queue_);
  wake_.notify_all();
  allLeft_.wait(lock, [this] { return working_ == 0; });
}

unsigned WorkerPool::CoreCount() {
  // The cores this process may run on, which a container or taskset can
  // make fewer than the machine has.
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<unsigned>(count);
  }
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware > 0 ? hardware : 1;
}

std::future<void> WorkerPool::Post(std::function<void()> task) {
  std::packaged_task<void()> packaged(std::move(task));
  std::future<void> done = packaged.get_future();
  bool startWorker = false;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(packaged));
    startWorker = queue_.size() > idle_ && started_ < size_;
    if (startWorker) {
      ++started_;
      ++working_;
    }
  }
  wake_.notify_one();
  // Outside the lock: making a thread takes a while, and the workers that
  // finish meanwhile take their next tasks.
  if (startWorker) StartWorker();
  return done;
}

void WorkerPool::StartWorker() {
  try {
    SpareThreads::Get().Run([this] { Work(); }, [this] { Left(); });
  } catch (...) {
    std::deque<std::packaged_task<void()>> dropped;
    bool noWorker = false;
    {
      std::lock_guard lock(mutex_);
      --started_;
      // The workers there are run every task queued; without any, none
      // would ever run.
      noWorker = started_ == 0;
      if (noWorker) dropped.swap(queue_);
    }
    Left();
    if (noWorker) throw;
  }
}

void WorkerPool::Work() {
  for (;;) {
    std::packaged_task<void()> task;
    {
      std::unique_lock lock(mutex_);
      ++idle_;
      wake_.wait(lock, [this] { return closing_ || !queue_.empty(); });
      --idle_;
      if (queue_.empty()) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    task();
  }
}

void WorkerPool::Left() {
  std::lock_guard lock(mutex_);
  if (--working_ == 0) allLeft_.notify_all();
}

}  // namespace glx
