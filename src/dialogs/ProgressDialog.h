#pragma once
// TdlgProgress: the modal dialog in front of the main window for the whole
// of a build. It starts the engine when it is first shown, shows what the
// engine reports through the progress bridge (it is the bridge's progress
// view while it lives), counts the elapsed time and lets the user cancel.
// When the engine's thread ends it shows "Done" or "Canceled", plays the
// completion sound and turns Cancel into OK.
//
// It owns no engine: whoever runs it waits for the engine's thread before
// destroying it, so the engine's last reports still find a live dialog.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "generator/engine/BuildDriver.h"
#include "generator/engine/Synch.h"
#include "gui/Dialog.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace glx {

class CProject;
class TEngineBase;
class TreeNode;

class TdlgProgress : public GDialog, public IProgressView {
  Q_OBJECT

 public:
  // Plays the completion sound of a message-beep type.
  using SoundPlayer = std::function<void(int32_t type)>;

  // buildSound: the message-beep type played when a build completes; -1
  // plays nothing.
  TdlgProgress(QWidget* parent, int32_t buildSound, SoundPlayer sound);
  ~TdlgProgress() override;

  // "mm:ss" under an hour, else "hh:mm:ss" (hours not limited to two digits).
  static std::string FormatElapsed(uint32_t seconds);

  // The build to run when the dialog is shown. A build without steps (or
  // without a project) runs with the dialog already finished: the button
  // acts as OK and the close box is not refused.
  void SetBuild(CProject* project, TreeNode* node, TEngineBase* engine);
  // Marks the dialog finished and closes it.
  void CloseWhenDone();

  bool Cancelled() const { return cancelled_; }
  int TotalSeconds() const { return total_seconds_; }
  QPushButton* OkCancelButton() const { return btnOkCancel_; }
  // The warnings the build reported, in their order; they stay listed below
  // the bar after the build ended.
  std::vector<std::string> Warnings() const;

  // IProgressView: the bridge's calls, on the main thread.
  void SetStatusText(const std::string& text) override;
  void SetFolderText(const std::string& text) override;
  void SetImageText(const std::string& text) override;
  void SetSizeText(const std::string& text) override;
  void SetCountText(const std::string& text) override;
  int ProgressMax() const override;
  void SetProgressPosition(int position) override;
  void StepProgressBy(int delta) override;
  bool CancelRequested() const override { return cancelled_; }
  // The dialog counts the build's time only.
  void ResetImageSeconds() override {}
  void Repaint() override;
  WindowHandle Window() const override;
  void ShowWarning(const std::string& text) override;

 Q_SIGNALS:
  // The engine's thread has ended: the views showing the exhibit reload.
  void BuildEnded();

 public Q_SLOTS:
  void OnCancel();
  void OnTimer();

 protected:
  // Starts the build: the dialog's activation.
  void FillControls() override;
  void reject() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildWarningList();
  void OnTerminate(TEngineBase& engine);
  void ShowFailure(std::string text);
  void PlaceButton();
  // The design height, grown by the status's extra lines and the warning
  // list when it shows.
  void FitHeight();

  int32_t build_sound_;
  SoundPlayer sound_;
  bool cancelled_ = false;
  int total_seconds_ = 0;
  // The finished marker: Cancel pressed or the build ended.
  bool finished_ = false;
  bool ended_ = false;  // the engine has ended
  CProject* project_ = nullptr;
  TreeNode* node_ = nullptr;
  TEngineBase* engine_ = nullptr;
  IProgressView* previous_view_ = nullptr;
  int status_lines_ = 1;

  QLabel* lblStatusVal_ = nullptr;
  QLabel* lblFolderVal_ = nullptr;
  QLabel* lblImage_ = nullptr;
  QLabel* lblImageVal_ = nullptr;
  QLabel* lblTotalTimeVal_ = nullptr;
  QLabel* lblFileSize_ = nullptr;
  QLabel* lblFileSizeVal_ = nullptr;
  QLabel* lblProgressCount_ = nullptr;
  QProgressBar* ProgressBar_ = nullptr;
  QPushButton* btnOkCancel_ = nullptr;
  QWidget* pnlWarnings_ = nullptr;
  QListWidget* lbxWarnings_ = nullptr;
  QTimer* timerEngine_ = nullptr;
};

// Runs a build's engine under the progress dialog and waits for its thread.
class ProgressDialogRunner : public IBuildRunner {
 public:
  // Told of each dialog before it is shown (the views connect to BuildEnded).
  using DialogHook = std::function<void(TdlgProgress&)>;

  ProgressDialogRunner(QWidget* parent, TdlgProgress::SoundPlayer sound, DialogHook onDialog)
      : parent_(parent), sound_(std::move(sound)), on_dialog_(std::move(onDialog)) {}

  // The sound of the next build's end (settings record 4).
  void SetBuildSound(int32_t sound) { build_sound_ = sound; }
  void Run(CProject& project, TreeNode& node, TEngineBase& engine) override;
  bool Cancelled() const override { return cancelled_; }

 private:
  QWidget* parent_;
  TdlgProgress::SoundPlayer sound_;
  DialogHook on_dialog_;
  int32_t build_sound_ = 0;
  bool cancelled_ = false;
};

}  // namespace glx
