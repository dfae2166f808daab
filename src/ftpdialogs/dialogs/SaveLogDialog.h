#pragma once
// TdlgSaveLog ("  Save FTP Log"): writes the FTP dialog's session log into
// a text file the user names. "Save Log" is disabled after a save until a
// new name is chosen with the browse button. Its place and width are
// record 6 of the profile file; the recent names last while the library is
// loaded.

#include <QDialog>
#include <string>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace glx::ftp {

class TdlgSaveLog final : public QDialog {
 public:
  explicit TdlgSaveLog(std::string product, QWidget* parent = nullptr);

  // The log (not owned) and the folder to offer the default name in.
  void SetLog(const QPlainTextEdit* memo, const std::string& folder);
  std::string FileName() const;
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void btnExportFileClick();
  void btnExportClick();

  std::string product_;
  const QPlainTextEdit* memo_ = nullptr;
  int min_width_ = 0;
  QComboBox* cboFile = nullptr;
  QPushButton* btnExport = nullptr;
};

}  // namespace glx::ftp
