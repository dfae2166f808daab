#pragma once
// TfrmProfiles ("Remote Profiles"): the user creates, names, edits, saves
// and deletes host profiles and picks the one the FTP dialog connects with.
// Every step opens the profile file for itself. However the dialog closes,
// the profile on screen is saved and marked selected, so the FTP dialog
// finds it next time; listing the profiles clears that mark again.
//
// Remembered passwords go to the desktop keyring; when none takes one, a
// note under the pages says so while "Remember password" is ticked. Either
// way the password typed serves the rest of this run (SessionPasswords.h).
// Notes stop at what the profile file holds as they are typed.

#include <QDialog>
#include <string>

#include "ftpdialogs/dialogs/ProfileEditor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace glx {
class YwComboBox;
}

namespace glx::ftp {

class IPasswordKeyring;
class TShortList;

// What the FTP dialog hands the profiles dialog.
struct ProfilesDialogInit {
  std::string product;
  IPasswordKeyring* keyring = nullptr;
  std::string helpFile;   // the host's; empty: no help
  std::string helpTopic;  // "ftp_profiles_dialog.htm" in it
};

// The edit box SetFocusTarget puts the focus in; the numbers are the FTP
// dialog's login problems.
enum class ProfileFocus { None = 0, Address = 1, UserId = 2, Password = 3 };

class TfrmProfiles final : public QDialog {
 public:
  static constexpr int kMinWidth = 500;
  static constexpr int kMinHeight = 410;

  explicit TfrmProfiles(ProfilesDialogInit init, QWidget* parent = nullptr);

  void SelectProfile(const std::string& name);
  void SetFocusTarget(ProfileFocus target);
  // The name in the profile list: the FTP dialog's choice after "Select".
  std::string ProfileName() const;
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildGeneralPage();
  QWidget* BuildRemoteHostPage();
  QWidget* BuildOnConnectPage();
  void BindHandlers();
  void RestorePlacement();

  void ListProfiles();
  void cboProfileChange();
  void LoadProfile(const std::string& name);
  ProfileControls Controls() const;
  void ShowControls(const ProfileControls& controls);
  void StoreControls(bool selected);
  void SaveProfile(bool selected);
  void DeleteProfile(const std::string& name);
  void btnNewClick();
  // The list in alphabetical order with current selected.
  void SortProfiles(const QString& current);
  void cboProfileAddItem(const QString& name);
  void cboProfileDelItem(const QString& name);
  void ckbAnonymousClick();
  void btnLocalFolderClick();
  void UpdateControls();
  // Tells about a data-file failure or a password the keyring refused.
  void Report(const class FtpDataFile& file);
  void UpdateKeyringNote();

  ProfilesDialogInit init_;
  ProfileEditor editor_;
  int loaded_index_ = -1;
  bool filling_ = false;
  ProfileFocus focus_target_ = ProfileFocus::None;
  bool shown_ = false;
  // The last save found no keyring to keep the password in.
  bool password_not_kept_ = false;
  // A keyring refused a password during this visit.
  bool keyring_failed_ = false;

  QLabel* lblProfile = nullptr;
  YwComboBox* cboProfile = nullptr;
  QPushButton* btnNew = nullptr;
  QPushButton* btnSave = nullptr;
  QPushButton* btnRemove = nullptr;
  QTabWidget* pcProfiles = nullptr;
  QLineEdit* ebxRemoteAddress = nullptr;
  QLineEdit* ebxUserId = nullptr;
  QLineEdit* ebxPassword = nullptr;
  QCheckBox* ckbRemPassword = nullptr;
  QCheckBox* ckbAnonymous = nullptr;
  QPlainTextEdit* memo = nullptr;
  QComboBox* cboServer = nullptr;
  QLineEdit* ebxPort = nullptr;
  QLineEdit* ebxOffsetHrs = nullptr;
  QLineEdit* ebxOffsetMin = nullptr;
  QLineEdit* ebxMaxIdleTime = nullptr;
  YwComboBox* cbxLocalFolders = nullptr;
  YwComboBox* cbxRemoteFolders = nullptr;
  YwComboBox* cbxLocalFilter = nullptr;
  YwComboBox* cbxRemoteFilter = nullptr;
  QPushButton* btnSelect = nullptr;
  QPushButton* btnCancel = nullptr;
  QPushButton* btnHelp = nullptr;
  QLabel* lblKeyring = nullptr;
};

}  // namespace glx::ftp
