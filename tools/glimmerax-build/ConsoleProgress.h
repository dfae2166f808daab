#pragma once
// What stands in for the progress dialog and the message boxes when a build
// runs without a window: status, node and warning lines on standard output,
// boxes on standard error, answered with Yes when they ask (the run was
// asked for: a missing folder is created) and with OK otherwise.

#include <cstdio>
#include <string>

#include "generator/engine/BuildDriver.h"
#include "generator/engine/Synch.h"
#include "platform/MessageHost.h"

namespace glx {

class ConsoleProgressView : public IProgressView {
 public:
  explicit ConsoleProgressView(std::FILE* out) : out_(out) {}

  void SetMaximum(int maximum) { max_ = maximum; }

  void SetStatusText(const std::string& text) override;
  void SetFolderText(const std::string& text) override { folder_ = text; }
  void SetImageText(const std::string& text) override { image_ = text; }
  void SetSizeText(const std::string& text) override { size_ = text; }
  void SetCountText(const std::string& text) override { count_ = text; }
  int ProgressMax() const override { return max_; }
  // The console shows no bar.
  void SetProgressPosition(int) override {}
  void StepProgressBy(int) override {}
  bool CancelRequested() const override { return false; }
  void ResetImageSeconds() override {}
  // Prints the reported node once its texts are complete.
  void Repaint() override;
  WindowHandle Window() const override { return nullptr; }
  void ShowWarning(const std::string& text) override;

 private:
  std::FILE* out_;
  std::string status_, folder_, image_, size_, count_;
  std::string shown_;  // the node line printed last
  int max_ = 0;
};

// Runs a build's engine with the console view as its progress view.
class ConsoleBuildRunner : public IBuildRunner {
 public:
  explicit ConsoleBuildRunner(std::FILE* out) : view_(out) {}
  void Run(CProject& project, TreeNode& node, TEngineBase& engine) override;

 private:
  ConsoleProgressView view_;
};

class ConsoleMessageHost : public IMessageHost {
 public:
  explicit ConsoleMessageHost(std::FILE* out) : out_(out) {}
  int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                     unsigned style) override;

 private:
  std::FILE* out_;
};

}  // namespace glx
