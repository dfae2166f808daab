#pragma once
// TdlgCase: renames the entries of a folder to lower case, optionally
// through all its sub-folders. The folder itself keeps its name: it is the
// project's source folder as stored. After one run the dialog can only be
// closed, with result 1 (the caller reloads its tree); without a run it
// closes with 2. Enter presses Cancel.

#include <optional>
#include <string>

#include "gui/Dialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace glx {

class TdlgCase : public GDialog {
 public:
  static constexpr int32_t kHelpContext = 4;
  static constexpr int kMinimumWidth = 393;

  explicit TdlgCase(QWidget* parent = nullptr);

  // The folder to work on, its beginning in view.
  void SetPath(const QString& path);

  void OnSet();
  void LowerCaseFolder(const QString& folder);
  void reject() override;
  // The folder of the run made, and whether it went through the sub-folders.
  struct Run {
    std::string Folder;
    bool Recurse = false;
  };
  const std::optional<Run>& LastRun() const { return run_; }

 protected:
  void FillControls() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void btnSelFolderClick();
  void ShowPathStart();

  QLineEdit* ebxPath_;
  QCheckBox* ckbRecurse_;
  QPushButton* btnSet_;
  QPushButton* btnCancel_;
  int close_result_ = kResultCancel;  // btnCancel's Tag
  std::optional<Run> run_;
};

}  // namespace glx
