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
// The controls around the lists are built by FtpDialogControls; each list
// with its boxes and buttons is a pane (LocalListPane, RemoteListPane); the
// dialog keeps the session, the commands and the wiring between them.
// FtpDialog.cpp holds its construction, frame and session;
// FtpDialogCommands.cpp the dialogs of its own it opens and the commands on
// the lists' items.

#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ftp/protocol/FtpConnection.h"
#include "ftp/profiles/FtpDialogInit.h"
#include "ftp/profiles/FtpDialogRecords.h"
#include "ftp/protocol/FtpSession.h"
#include "ftp/jobs/TransferJobs.h"
#include "ftp/profiles/PasswordKeyring.h"
#include "ftpdialogs/window/FtpDialogControls.h"
#include "ftpdialogs/window/FtpDialogHelp.h"
#include "ftpdialogs/window/FtpListItem.h"
#include "ftpdialogs/window/FtpListPane.h"
#include "ftpdialogs/window/FtpWorker.h"
#include "ftpdialogs/window/QueuedSessionView.h"

class QMenu;
class QTreeWidget;

namespace glx::ftp {

class FtpDataFile;
class LocalListPane;
class RemoteListPane;

// What runs now; the numbers double as the animation's direction.
enum class FtpOperation { None = 0, Upload = 1, Download = 2, Delete = 3, Chmod = 4 };
enum class ListEditMode { None = 0, NewFolder = 2, Rename = 3 };

class TfrmFtp final : public QDialog, private FtpPaneHost, private IFtpSessionView {
  Q_OBJECT

 public:
  // record: the host's, read for the life of the dialog. keyring may be
  // null: passwords are then not remembered.
  TfrmFtp(unsigned char* record, IPasswordKeyring* keyring, QWidget* parent = nullptr);
  ~TfrmFtp() override;

  // Idle: no FTP connection and none of its own dialogs open.
  bool CanClose() const;
  // Closes as the Close button does when idle; while a listing or a request
  // runs on the worker, once it has ended; otherwise nothing.
  void CloseWhenIdle();
  bool IsConnected() const;
  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  // Construction.
  void BuildControls();
  void BindHandlers();
  void BindPanes();
  void BuildListMenus();
  void popupLvLocalPopup(QMenu* menu);
  void popupLvRemotePopup(QMenu* menu);

  // Frame and connection.
  // The first showing: the profile, help and the local list.
  void FormActivate();
  // Tells the host the dialog is up (every activation).
  void AnnounceToHost();
  // Size, place and settings, read before the window first exists.
  void PlaceWindow();
  // What needs the window laid out: splitters, columns, and the notice of
  // a profile file set aside.
  void RestoreWindowState();
  void SaveWindowState();
  void LoadProfile(const std::string& name);
  void SaveHistories();
  void btnConnectClick();
  void Disconnect();
  void DetectServerType();
  void UpdateConnectState();
  void ShowStatus(const std::string& text);

  // What the panes ask of the dialog.
  int Box(const std::string& text, unsigned style) const override;
  bool RunBlocking(const std::function<void()>& task) override;
  bool RunLocalWork(const std::function<void()>& task) override;
  // The panes' and the session's.
  void LogMessage(const std::string& text, int blankLines) override;
  void ListChanged() override;
  const std::string& ListDateFormat() const override;

  // What the session shows, called on the GUI thread through relay_.
  void LogLine(const std::string& text) override;
  void Display(const std::string& line) override;
  void ShowStatistics(const std::string& line) override;
  void ConnectionChanged(bool connected) override;
  void RememberRemoteFolder(const std::string& folder) override;

  // The transfer-mode list: loaded at construction; the radio buttons' menu
  // opens it in the user's editor and loads it again at once.
  void LoadTextExtensions();
  void pumEditAsciiListClick();
  void ShowTextExtensionsFailure(const std::optional<std::string>& message) const;
  void IdleTimerInterval();
  void SessionClosed();

  // The dialog's own dialogs.
  void btnProfileClick();
  void pudSaveClick();
  void purChmodClick();
  void actOptionsDialogExecute();

  // The lists.
  void btnSelLocalFolderClick();
  void NewFolder(FtpListPane& pane);
  void StartRename(FtpListPane& pane);
  void OnLvEndEdit(FtpListPane& pane, LabelEdit& edit);
  void actDeleteLocalExecute();
  void UpdateButtons();

  // Commands on the selection.
  void Upload();
  void Download();
  void actDeleteRemoteExecute();
  // Whether a drag from the source list may drop on the list under the
  // pointer at that point; a remote folder under the pointer becomes the
  // drop target of a move.
  bool lvDragOver(QTreeWidget* source, QTreeWidget* over, QPoint at);
  void lvDragDrop(QTreeWidget* over);
  void StartOperation(FtpOperation operation, const std::string& status);
  void EndOperation();
  // The user asked to close during the operation that just ended.
  void CloseIfAsked();

  unsigned char* record_;
  FtpDialogInitView init_;
  IPasswordKeyring* keyring_;
  std::string product_;
  // The user's transfer-mode list and the program folder's, its seed.
  std::string text_extensions_path_;
  std::string shipped_text_extensions_path_;
  FtpDialogHelp help_{init_.Text(FtpDialogInit::kHelpFile), init_.Text(FtpDialogInit::kHelpWindow)};

  KindIcons icons_{*style()};
  // Declared before the worker, so they outlive it: the end of its last
  // task still updates the buttons.
  FtpDialogControls ui_;
  std::unique_ptr<LocalListPane> local_;
  std::unique_ptr<RemoteListPane> remote_;
  QueuedSessionView relay_{*this, *this};
  FtpConnection client_;
  std::unique_ptr<FtpSession> session_;
  FtpWorker worker_;

  // Session values from the profile.
  std::string profile_name_;
  std::string host_address_;
  std::string user_id_ = "anonymous";
  std::string password_;
  std::string anonymous_password_;
  std::string port_;
  bool anonymous_ = false;
  FtpSystemType server_type_ = FtpSystemType::AutoDetect;
  int idle_ticks_ = 0;
  int idle_limit_ = 0;
  std::string date_time_format_;
  int animation_ = 0;
  bool child_dialog_open_ = false;
  // The value a failed connection lacked, for the profiles dialog.
  int login_problem_ = 0;
  FtpOperation operation_ = FtpOperation::None;
  ListEditMode edit_mode_ = ListEditMode::None;
  std::string drop_target_;
  bool close_after_operation_ = false;
  bool close_when_idle_ = false;
  bool activated_once_ = false;
  bool deactivated_ = false;
  bool placed_ = false;
  // The settings PlaceWindow read, if any, and what it has to tell.
  std::optional<FtpDialogState> saved_state_;
  std::string set_aside_notice_;
};

}  // namespace glx::ftp
