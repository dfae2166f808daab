#pragma once
// The bridge between a build's engine threads and its progress dialog. The
// engine thread stores what it reports here and waits while the main thread
// hands it to the dialog; the dialog's cancel request travels back the same
// way. One bridge serves a whole build, nested engines included, so the
// image counter runs on across every folder of the build.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MessageHost.h"

namespace glx {

class CNodeData;

// What the bridge shows on the build's progress dialog. The GUI's dialog
// implements it; every call arrives on the main thread.
class IProgressView {
 public:
  virtual ~IProgressView() = default;
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void SetFolderText(const std::string& text) = 0;
  virtual void SetImageText(const std::string& text) = 0;
  virtual void SetSizeText(const std::string& text) = 0;
  virtual void SetCountText(const std::string& text) = 0;
  virtual int ProgressMax() const = 0;
  virtual void SetProgressPosition(int position) = 0;
  virtual void StepProgressBy(int delta) = 0;
  // The user pressed Cancel while the build ran.
  virtual bool CancelRequested() const = 0;
  // Restarts the counter of seconds spent on the current image.
  virtual void ResetImageSeconds() = 0;
  virtual void Repaint() = 0;
  // Owns the message boxes an engine shows while the dialog is open.
  virtual WindowHandle Window() const = 0;
  // Something the build passed over that the user should know of, such as
  // a source that could not be read; the build goes on.
  virtual void ShowWarning(const std::string& text) = 0;
};

// The progress dialog of the running build: the dialog registers itself
// while it is open, null otherwise. Main thread only.
void SetProgressView(IProgressView* view);
IProgressView* GetProgressView();

class TSynch {
 public:
  TSynch() = default;
  virtual ~TSynch() = default;
  TSynch(const TSynch&) = delete;
  TSynch& operator=(const TSynch&) = delete;

  // The engine-thread side. Each call but SetImageCount waits until the main
  // thread has shown what it reports (inside ShowTogether: until the end of
  // the run).

  // The number of images the whole build reports.
  void SetImageCount(int total) { total_ = total; }
  // Reports a folder, image or section; then steps the bar when step > 0.
  void ShowImage(const CNodeData& record, int step);
  // Reports a status text; then steps the bar when step > 0.
  void ShowStatus(std::string_view text, int step);
  // Hands the dialog a warning; the build goes on.
  void ShowWarning(std::string_view text);
  void Step(int delta);
  // Fills the bar whatever was counted.
  void Finish();
  // Asks the dialog whether Cancel was pressed.
  bool IsCancelled();

  // Runs reports, which makes reports through this bridge; they reach the
  // dialog in the same order but together, in one call into the main thread
  // once reports has returned: a run of reports made at once costs one wait
  // for the main thread instead of one each.
  void ShowTogether(const std::function<void()>& reports);

 private:
  // Runs report on the main thread now, or at the end of the open batch.
  void Deliver(std::function<void()> report);
  void Flush();

  // The main-thread side.
  static void SyncStatus(const std::string& text);
  static void SyncWarning(const std::string& text);
  void SyncImage(const std::string& folder, const std::string& image, uint32_t size, bool isImage);
  static void SyncStep(int delta);
  static void SyncFinish();
  void SyncCancelled();

  int counter_ = 0;    // images reported so far; main thread
  int total_ = 0;
  bool cancelled_ = false;
  bool batching_ = false;  // engine thread
  std::vector<std::function<void()>> batch_;
};

}  // namespace glx
