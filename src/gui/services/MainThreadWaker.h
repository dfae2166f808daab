#pragma once
// Lets the GUI's event loop run the calls that worker threads hand to the
// main thread (TThread::Synchronize, OnTerminate, message boxes): whenever a
// call is queued, an event is posted to this object, and its handler drains
// the queue on the GUI thread. At most one such event is pending at a time.
//
// Create it on the GUI thread after MainThreadQueue::SetMainThread; while it
// lives it is the queue's wakeup.

#include <QObject>
#include <memory>

namespace glx {

class MainThreadWaker : public QObject {
 public:
  MainThreadWaker();
  ~MainThreadWaker() override;
  MainThreadWaker(const MainThreadWaker&) = delete;
  MainThreadWaker& operator=(const MainThreadWaker&) = delete;

 protected:
  void customEvent(QEvent* event) override;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace glx
