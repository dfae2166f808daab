/*
 * Prints build progress and message boxes to a stream instead of a window. Status lines and node
 * lines are printed only when they change. The runner sizes the view from the project's step count
 * before running the build unattended.
 */
#include "ConsoleProgress.h"

#include "model/project/Project.h"

namespace glx {

void ConsoleProgressView::SetStatusText(const std::string& text) {
  // A status equal to the last one printed is dropped.
  if (text == status_) return;
  status_ = text;
  std::fprintf(out_, "%s\n", text.c_str());
}

void ConsoleProgressView::Repaint() {
  // With folder "/photos" and no image, the line is "/photos". With an image, it becomes
  // "/photos/x.jpg  size  count".
  std::string line = image_.empty() ? folder_ : folder_ + "/" + image_;
  if (!image_.empty()) line += "  " + size_ + "  " + count_;
  if (line.empty() || line == shown_) return;
  shown_ = line;
  std::fprintf(out_, "  %s\n", line.c_str());
}

void ConsoleProgressView::ShowWarning(const std::string& text) {
  std::fprintf(out_, "Warning: %s\n", text.c_str());
}

void ConsoleBuildRunner::Run(CProject& project, TreeNode& node, TEngineBase& engine) {
  // Set first, so ProgressMax reports the step count during the run.
  view_.SetMaximum(project.BuildStepCount);
  RunUnattended(project, engine, view_);
}

int ConsoleMessageHost::ShowMessageBox(WindowHandle owner, const std::string& text,
                                       const std::string& caption, unsigned style) {
  const unsigned buttons = style & MsgBox::kButtonMask;
  // Only Yes/No and Yes/No/Cancel boxes count as questions; they get kIdYes and every other box
  // gets kIdOk.
  const bool asks = buttons == MsgBox::kYesNo || buttons == MsgBox::kYesNoCancel;
  std::fprintf(out_, "%s: %s%s\n", caption.c_str(), text.c_str(), asks ? " Yes" : "");
  return asks ? MsgBox::kIdYes : MsgBox::kIdOk;
}

}  // namespace glx
