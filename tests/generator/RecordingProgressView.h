#pragma once
// A progress view for tests: records every call as a line of text and
// whether any call came from another thread than the main thread. Registers
// itself as the build's progress view while it lives. RecordingRunner runs
// a build unattended with such a view.

#include <string>
#include <vector>

#include "generator/engine/BuildDriver.h"
#include "generator/engine/Synch.h"
#include "platform/threads/MainThreadQueue.h"

namespace glx::test {

class RecordingProgressView : public IProgressView {
 public:
  RecordingProgressView() { SetProgressView(this); }
  ~RecordingProgressView() override { SetProgressView(nullptr); }
  RecordingProgressView(const RecordingProgressView&) = delete;
  RecordingProgressView& operator=(const RecordingProgressView&) = delete;

  void SetStatusText(const std::string& text) override { Record("status " + text); }
  void SetFolderText(const std::string& text) override { Record("folder " + text); }
  void SetImageText(const std::string& text) override { Record("image " + text); }
  void SetSizeText(const std::string& text) override { Record("size " + text); }
  void SetCountText(const std::string& text) override { Record("count " + text); }
  int ProgressMax() const override { return max; }
  void SetProgressPosition(int value) override {
    Record("position " + std::to_string(value));
    position = value;
  }
  void StepProgressBy(int delta) override {
    Record("step " + std::to_string(delta));
    position += delta;
  }
  bool CancelRequested() const override { return cancel; }
  void ResetImageSeconds() override { Record("seconds 0"); }
  void Repaint() override { Record("repaint"); }
  WindowHandle Window() const override { return const_cast<RecordingProgressView*>(this); }
  void ShowWarning(const std::string& text) override { Record("warning " + text); }

  std::vector<std::string> calls;
  bool all_on_main = true;
  int max = 100;
  int position = 0;
  bool cancel = false;

 private:
  // Only the main thread may call; a call from elsewhere is a fault the
  // test reports (and TSan sees as a race on calls).
  void Record(std::string call) {
    if (!MainThreadQueue::IsMainThread()) all_on_main = false;
    calls.push_back(std::move(call));
  }
};

// Runs each build to its end without a dialog, the bar sized as the build
// asks.
class RecordingRunner : public IBuildRunner {
 public:
  void Run(CProject& project, TreeNode&, TEngineBase& engine) override {
    view.max = project.BuildStepCount;
    RunUnattended(project, engine, view);
  }
  RecordingProgressView view;
};

}  // namespace glx::test
