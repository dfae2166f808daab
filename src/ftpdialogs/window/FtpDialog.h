#pragma once
// TfrmFtp: the FTP dialog. A local and a remote file list side by side, a
// profile line with Connect and Close, the transfer-mode buttons, the
// statistics line, the session log and a status bar. Every blocking FTP
// operation runs on the worker thread while the dialog waits in a local
// event loop; the views and most buttons are disabled meanwhile, and
// Escape cancels the running operation (it never closes the dialog).
//
// The dialog's own settings (placement, log mode, date format, animation)
// and the profile's histories live in the profile file (FtpDataFile.h); a
// profile's password comes from the keyring, else from what the user typed
// earlier in this run (SessionPasswords.h).
//
// The controls are built in FtpDialogWidgets.cpp, the lists and the
// commands on their items live in FtpDialogLists.cpp, the local file work
// in LocalFiles (Qt-free).

#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ftp/protocol/FtpConnection.h"
#include "ftp/profiles/FtpDialogInit.h"
#include "ftp/protocol/FtpSession.h"
#include "ftp/jobs/TransferJobs.h"
#include "ftp/profiles/PasswordKeyring.h"
#include "ftpdialogs/window/AnimatedSplitter.h"
#include "ftpdialogs/window/FtpListItem.h"
#include "ftpdialogs/window/FtpWorker.h"
#include "ftpdialogs/window/ListSortState.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace glx {
class YwComboBox;
class YwGroupBox;
class YwListView;
struct LabelEdit;
}  // namespace glx

namespace glx::ftp {

class FtpDataFile;

// What runs now; the numbers double as the animation's direction.
enum class FtpOperation { None = 0, Upload = 1, Download = 2, Delete = 3, Chmod = 4 };
enum class ListEditMode { None = 0, NewFolder = 2, Rename = 3 };

class TfrmFtp final : public QDialog {
  Q_OBJECT

 public:
  // record: the host's, read for the life of the dialog. keyring may be
  // null: passwords are then not remembered.
  TfrmFtp(unsigned char* record, IPasswordKeyring* keyring, QWidget* parent = nullptr);
  ~TfrmFtp() override;

  // Idle: no FTP connection and none of its own dialogs open.
  bool CanClose() const;
  // Closes as the Close button does when idle; otherwise nothing.
  void CloseWhenIdle();
  bool IsConnected() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  class SessionView;
  friend class SessionView;

  // Construction.
  void BuildControls();
  QWidget* BuildView(bool local);
  void BindHandlers();
  void BuildListMenus();
  void popupLvLocalPopup(QMenu* menu);
  void popupLvRemotePopup(QMenu* menu);

  // Frame and connection.
  // The first showing: the profile, help and the local list.
  void FormActivate();
  // Tells the host the dialog is up (every activation).
  void AnnounceToHost();
  // The least size that shows every caption whole, and never below the
  // dialog's own minimum.
  void FitMinimumSize();
  void RestoreWindowState();
  void SaveWindowState();
  void LoadProfile(const std::string& name);
  void SaveHistories();
  void btnConnectClick();
  void Disconnect();
  void DetectServerType();
  void UpdateConnectState();
  void ShowStatus(const std::string& text);
  void LogMessage(const std::string& text, int blankLines);
  void AddLogLine(const std::string& text);
  int Box(const std::string& text, unsigned style) const;

  // The transfer-mode list: loaded at construction; the radio buttons' menu
  // opens it in the user's editor and loads it again at once.
  void LoadTextExtensions();
  void pumEditAsciiListClick();
  void ShowTextExtensionsFailure(const std::optional<std::string>& message) const;
  bool RunBlocking(const std::function<void()>& task);
  void IdleTimerInterval();
  void btnHelpClick();
  void SessionClosed();
  // The help topic string of a page of the help file; empty without help.
  std::string HelpTopic(const char* page) const;

  // The dialog's own dialogs.
  void btnProfileClick();
  void pudSaveClick();
  void purChmodClick();
  void actOptionsDialogExecute();

  // The lists.
  void ListLocalFolder(std::string folder);
  void ListDrives();
  void ListRemoteFolder();
  FtpListItem* MakeItem(bool remote, const std::string& name, const FtpItemData& data) const;
  void lvColumnClick(QTreeWidget* list, int column);
  void lvLocalDblClick();
  void OpenRemoteItem(bool up);
  void actLocalUpDirExecute();
  void LocalPathClick();
  void RemotePathClick();
  void AddPathToCombo(YwComboBox* combo, std::string path, int position);
  void btnSelLocalFolderClick();
  void NewFolder(YwListView* list);
  void StartRename(YwListView* list);
  void OnLvEndEdit(YwListView* list, LabelEdit& edit);
  // An empty oldName makes a new folder.
  void RenameLocalItem(const std::string& oldName, const std::string& newName);
  void RenameRemoteItem(const std::string& oldName, const std::string& newName);
  void actDeleteLocalExecute();
  void UpdateButtons();
  std::vector<FTPFile> SelectedRemoteFiles() const;

  // Commands on the selection.
  void Upload();
  void Download();
  void actDeleteRemoteExecute();
  void purCutClick();
  void purPasteClick();
  // Whether a drag from source may drop on over at that point; a remote
  // folder under the pointer becomes the drop target of a move.
  bool lvDragOver(QTreeWidget* source, QTreeWidget* over, QPoint at);
  void lvDragDrop(QTreeWidget* over);
  void StartOperation(FtpOperation operation, const std::string& status);
  void EndOperation();
  // The user asked to close during the operation that just ended.
  void CloseIfAsked();
  NameFilter FilterOf(const YwComboBox* combo) const;

  unsigned char* record_;
  FtpDialogInitView init_;
  IPasswordKeyring* keyring_;
  std::string product_;
  // The user's transfer-mode list and the program folder's, its seed.
  std::string text_extensions_path_;
  std::string shipped_text_extensions_path_;

  KindIcons icons_{*style()};
  std::unique_ptr<SessionView> view_;
  FtpConnection client_;
  std::unique_ptr<FtpSession> session_;
  FtpWorker worker_;

  // Session values from the profile.
  std::string local_folder_;
  std::string profile_name_;
  std::string host_address_;
  std::string user_id_ = "anonymous";
  std::string password_;
  std::string anonymous_password_;
  std::string port_;
  bool anonymous_ = false;
  FtpSystemType server_type_ = FtpSystemType::AutoDetect;
  double time_offset_ = 0;
  int idle_ticks_ = 0;
  int idle_limit_ = 0;
  bool simplified_messages_ = true;
  std::string date_time_format_;
  int animation_ = 0;
  bool child_dialog_open_ = false;
  // The value a failed connection lacked, for the profiles dialog.
  int login_problem_ = 0;
  bool help_loaded_ = false;
  FtpOperation operation_ = FtpOperation::None;
  ListEditMode edit_mode_ = ListEditMode::None;
  std::vector<std::string> cut_names_;
  std::string cut_folder_;
  std::string drop_target_;
  bool close_after_operation_ = false;
  bool activated_once_ = false;
  bool deactivated_ = false;

  ListSortState local_sort_{0};
  ListSortState remote_sort_{ListSortState::kInitialState};

  // Controls, named as the form names them.
  QLineEdit* ebxProfile = nullptr;
  QPushButton* btnProfile = nullptr;
  QPushButton* btnConnect = nullptr;
  QPushButton* btnClose = nullptr;
  QPushButton* btnHelp = nullptr;
  QRadioButton* rdoAuto = nullptr;
  QRadioButton* rdoBinary = nullptr;
  QRadioButton* rdoAscii = nullptr;
  YwGroupBox* gbxLocalView = nullptr;
  YwGroupBox* gbxRemoteView = nullptr;
  QSplitter* spltVertical = nullptr;
  AnimatedSplitter* spltHorizontal = nullptr;
  QLabel* pnlMsg = nullptr;
  QPlainTextEdit* mmoFtp = nullptr;
  QStatusBar* FtpStatusBar = nullptr;
  QMenu* PopupDisplay = nullptr;
  QMenu* pumAsciiList = nullptr;
  QAction* actOptionsDialog = nullptr;
  QTimer* IdleTimer = nullptr;
  QTimer* ProgressTimer = nullptr;
  YwComboBox* cboLocalPath = nullptr;
  YwComboBox* cboRemotePath = nullptr;
  YwComboBox* cboLocalFilter = nullptr;
  YwComboBox* cboRemoteFilter = nullptr;
  QToolButton* btnLocalUp = nullptr;
  QToolButton* btnRemoteUp = nullptr;
  YwListView* lvLocal = nullptr;
  YwListView* lvRemote = nullptr;
  QToolButton* btnSelLocalFolder = nullptr;
  QToolButton* btnXfrUp = nullptr;
  QToolButton* btnLclMkDir = nullptr;
  QToolButton* btnLclRen = nullptr;
  QToolButton* btnLclDel = nullptr;
  QToolButton* btnLclRef = nullptr;
  QToolButton* btnXfrDown = nullptr;
  QToolButton* btnRmtMkDir = nullptr;
  QToolButton* btnRmtRen = nullptr;
  QToolButton* btnRmtDel = nullptr;
  QToolButton* btnRmtRef = nullptr;
};

}  // namespace glx::ftp
