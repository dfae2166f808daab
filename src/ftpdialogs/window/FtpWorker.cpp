#include "ftpdialogs/window/FtpWorker.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

namespace glx::ftp {

FtpWorker::FtpWorker() : thread_([this] { Loop(); }) {}

FtpWorker::~FtpWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

bool FtpWorker::Run(const std::function<void()>& task) {
  if (busy_) return false;
  SetBusy(true);
  QEventLoop loop;
  std::exception_ptr failure;
  bool finished = false;
  {
    std::lock_guard lock(mutex_);
    task_ = [&] {
      try {
        task();
      } catch (...) {
        failure = std::current_exception();
      }
    };
    // Queued behind everything the task posted to the GUI thread.
    done_ = [&loop, &finished] {
      QMetaObject::invokeMethod(
          &loop,
          [&loop, &finished] {
            finished = true;
            loop.quit();
          },
          Qt::QueuedConnection);
    };
  }
  wake_.notify_one();
  loop.exec();
  // An application quitting ends every event loop at once, this one too,
  // while the task still holds this frame's objects: events go on until
  // it is done.
  while (!finished) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  SetBusy(false);
  if (failure) std::rethrow_exception(failure);
  return true;
}

void FtpWorker::SetBusy(bool busy) {
  busy_ = busy;
  if (busy_changed_) busy_changed_();
}

void FtpWorker::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || task_; });
    if (stop_) return;
    auto task = std::move(task_);
    auto done = std::move(done_);
    task_ = nullptr;
    lock.unlock();
    task();
    done();
    lock.lock();
  }
}

}  // namespace glx::ftp
