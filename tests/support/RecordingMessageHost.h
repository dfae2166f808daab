#pragma once
// A message host for tests: records every box and answers with queued
// results (OK when none is queued). Notes whether each box arrived on the
// main thread, since the real host may only be called there.

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/MessageHost.h"
#include "platform/threads/MainThreadQueue.h"

namespace glx::test {

struct RecordedBox {
  WindowHandle owner;
  std::string text;
  std::string caption;
  unsigned style;
  bool on_main_thread;
};

class RecordingMessageHost : public IMessageHost {
 public:
  RecordingMessageHost() { SetMessageHost(this); }
  ~RecordingMessageHost() override { SetMessageHost(nullptr); }
  RecordingMessageHost(const RecordingMessageHost&) = delete;
  RecordingMessageHost& operator=(const RecordingMessageHost&) = delete;

  void Answer(int result) {
    std::lock_guard lock(mutex_);
    answers_.push_back(result);
  }

  std::vector<RecordedBox> Boxes() const {
    std::lock_guard lock(mutex_);
    return boxes_;
  }

  int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                     unsigned style) override {
    std::lock_guard lock(mutex_);
    boxes_.push_back({owner, text, caption, style, MainThreadQueue::IsMainThread()});
    if (answers_.empty()) return MsgBox::kIdOk;
    int result = answers_.front();
    answers_.pop_front();
    return result;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<RecordedBox> boxes_;
  std::deque<int> answers_;
};

}  // namespace glx::test
