#pragma once
// TdlgChmod ("Remote File Permissions"): the UNIX permission code of a
// remote item as three digits and nine check boxes kept in step, a
// "Recursive" box and "R", which recalls the code shown when the dialog
// last closed (OK or Cancel alike). Its place and that code are record 7
// of the profile file.

#include <QDialog>
#include <array>
#include <string>

#include "ftpdialogs/dialogs/PermissionCode.h"

class QCheckBox;
class QLineEdit;

namespace glx::ftp {

class TdlgChmod final : public QDialog {
 public:
  // helpTopic empty: no Help button.
  TdlgChmod(std::string product, std::string helpTopic, QWidget* parent = nullptr);

  void SetCode(const std::string& text);
  std::string GetCode() const { return code_.Text(); }
  bool Recursive() const;
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ckbChModClick(int tag, bool ticked);
  void UpdateChecks();

  std::string product_;
  std::string help_topic_;
  PermissionCode code_;
  std::string recall_;
  bool updating_ = false;
  bool shown_ = false;
  QLineEdit* ebxCode = nullptr;
  QCheckBox* ckbRecursive = nullptr;
  std::array<QCheckBox*, 9> boxes_{};
};

}  // namespace glx::ftp
