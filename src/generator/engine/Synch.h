#pragma once
// The bridge between a build's engine threads and its progress dialog. The
// engine thread stores what it reports here and waits while the main thread
// hands it to the dialog; the dialog's cancel request travels back the same
// way. One bridge serves a whole build, nested engines included, so the
// image counter runs on across every folder of the build.

#include <cstdint>
#include <string>
#include <string_view>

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
  // thread has shown what it reports.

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

 private:
  // The main-thread side: each reads the fields the engine thread stored
  // before it called.
  void SyncStatus();
  void SyncWarning();
  void SyncImage();
  void SyncStep();
  void SyncFinish();
  void SyncCancelled();

  std::string status_;
  std::string warning_;
  std::string folder_;
  std::string image_;  // empty for a folder
  uint32_t size_ = 0;  // bytes; 0 for a folder
  bool isImage_ = false;
  int step_ = 1;
  int counter_ = 0;    // images reported so far
  int total_ = 0;
  bool cancelled_ = false;
};

}  // namespace glx
