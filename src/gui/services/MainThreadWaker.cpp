#include "gui/services/MainThreadWaker.h"

#include <QCoreApplication>
#include <QEvent>
#include <atomic>
#include <mutex>

#include "platform/threads/MainThreadQueue.h"

namespace glx {
namespace {
const QEvent::Type kDrainEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
}

// The wakeup may still run on a worker after the waker is gone (the queue
// calls its copy outside its lock), so it holds this and finds no target.
struct MainThreadWaker::Shared {
  std::mutex mutex;
  QObject* target = nullptr;
  std::atomic<bool> pending{false};
};

MainThreadWaker::MainThreadWaker() : shared_(std::make_shared<Shared>()) {
  shared_->target = this;
  MainThreadQueue::SetWakeup([shared = shared_] {
    std::lock_guard lock(shared->mutex);
    if (shared->target != nullptr && !shared->pending.exchange(true))
      QCoreApplication::postEvent(shared->target, new QEvent(kDrainEvent));
  });
  // Calls queued before the waker existed would otherwise wait for the next.
  shared_->pending = true;
  QCoreApplication::postEvent(this, new QEvent(kDrainEvent));
}

MainThreadWaker::~MainThreadWaker() {
  MainThreadQueue::SetWakeup(nullptr);
  std::lock_guard lock(shared_->mutex);
  shared_->target = nullptr;
}

void MainThreadWaker::customEvent(QEvent* event) {
  // A worker made the event under this lock. Taking it here orders that
  // before the reads below (and Qt's delete) for ThreadSanitizer, which
  // cannot see the order Qt's own event queue gives.
  { std::lock_guard lock(shared_->mutex); }
  if (event->type() != kDrainEvent) return;
  // Cleared first: a call queued while these run posts a new event.
  shared_->pending = false;
  MainThreadQueue::Drain();
}

}  // namespace glx
