#pragma once
// TdlgResequence: gives the image files of a folder, and optionally of its
// sub-tree, new names in a numbered sequence, their records in the open
// project following them (model/project/tree/Resequence.h does the work). The
// settings of the last use come back from the settings file and are
// stored whenever the dialog closes. After a run that found files every
// way out (Done, the close box, Escape) gives 1, so the caller reloads its
// tree from the moved records and marks the project modified; otherwise 2.

#include <cstdint>
#include <string>

#include "gui/Dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace glx {

class CProject;
class YwComboBox;
struct ResequenceResult;

class TdlgResequence : public GDialog {
 public:
  static constexpr int32_t kHelpContext = 59;
  static constexpr int kHeight = 360;
  static constexpr int kMinimumWidth = 635;

  explicit TdlgResequence(QWidget* parent = nullptr);

  // The open project (not owned; null when none).
  CProject* Project = nullptr;

  void OnResequence();
  void done(int result) override;
  void reject() override;

  // The first-number text read as a number; 0 when empty.
  int32_t GetFirstNumber() const;
  // The name the sequence gives number, from the boxes as they are.
  std::string MakeFileName(int32_t number) const;

 protected:
  void FillControls() override;

 private:
  void LoadSettings();
  void SaveSettings();
  void UpdateExample();
  // The check that fails first, told to the user; false when one failed.
  bool CheckInput(const std::string& folder);
  void ReportFailures(const ResequenceResult& result);
  void OnBtnFolder();
  void OnWidthChange();
  void OnOk();

  QLineEdit* ebxSourceFolder_;
  QCheckBox* ckbRecurse_;
  QCheckBox* ckbReset_;
  YwComboBox* cboPrefix_;
  QLineEdit* ebxFirstNumber_;
  QComboBox* cboWidth_;
  YwComboBox* cboFileType_;
  QLabel* lblExample_;
  QPushButton* btnResequence_;
  QPushButton* btnOk_;
  bool files_found_ = false;
  bool project_file_open_ = false;
};

}  // namespace glx
