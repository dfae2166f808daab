#pragma once
// The one thread the FTP client, the transfer jobs and the local list's
// folder reads run on. The dialog hands it one blocking operation at a
// time and waits in a local event loop, so it keeps painting and answers
// Escape, its timers and the host while the server or the disk is slow.

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace glx::ftp {

class FtpWorker {
 public:
  FtpWorker();
  ~FtpWorker();  // ends and joins the thread
  FtpWorker(const FtpWorker&) = delete;
  FtpWorker& operator=(const FtpWorker&) = delete;

  // Runs task on the worker and returns once it has finished, the calling
  // (GUI) thread's events going on meanwhile; what the task queued for the
  // GUI thread has been delivered by then. An exception of the task is
  // thrown again here. False, without running it, while another task runs.
  bool Run(const std::function<void()>& task);
  bool Busy() const { return busy_; }
  // Called on the calling thread once Busy() has turned true for a task
  // and again once it is false, before Run returns.
  void OnBusyChanged(std::function<void()> changed) { busy_changed_ = std::move(changed); }

 private:
  void SetBusy(bool busy);
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::function<void()> task_;
  std::function<void()> done_;
  bool stop_ = false;
  bool busy_ = false;
  std::function<void()> busy_changed_;
  std::thread thread_;
};

}  // namespace glx::ftp
