/*
 * Hands jobs to threads that finished earlier ones, or else starts a detached thread. Both jobs_,
 * the work not yet picked up, and spare_, the threads waiting for it, are kept under mutex_.
 */
#include "platform/threads/SpareThreads.h"

#include <thread>

namespace glx {

SpareThreads& SpareThreads::Get() {
  static SpareThreads* const spares = new SpareThreads;
  return *spares;
}

void SpareThreads::Run(std::function<void()> work, std::function<void()> done) {
  Job job{std::move(work), std::move(done)};
  {
    std::lock_guard lock(mutex_);
    // Queued only when more threads wait than jobs do: with spare_ 2 and one job queued, this job
    // is queued; with spare_ 1 and one job queued, a new thread takes it.
    if (spare_ > jobs_.size()) {
      jobs_.push_back(std::move(job));
      offered_.notify_one();
      return;
    }
  }
  std::thread([this, job = std::move(job)]() mutable { Serve(std::move(job)); }).detach();
}

void SpareThreads::Serve(Job job) {
  for (;;) {
    job.work();
    {
      std::lock_guard lock(mutex_);
      ++spare_;
    }
    job.done();
    std::unique_lock lock(mutex_);
    const bool taken = offered_.wait_for(lock, kIdleLife, [this] { return !jobs_.empty(); });
    --spare_;
    if (!taken) return;
    job = std::move(jobs_.front());
    jobs_.pop_front();
  }
}

}  // namespace glx
