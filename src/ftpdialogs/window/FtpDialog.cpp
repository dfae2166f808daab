/*
 * Runs the FTP dialog. It builds the window through ui_, creates a local and a remote list pane
 * over one FtpSession, and routes buttons, menus, keys and drag and drop to its commands. Blocking
 * calls go through worker_; each change of its busy state re-enables or disables the controls and,
 * once idle, runs a deferred close or a waiting remote listing. The profile file is read when the
 * window first shows (placement, settings, the selected profile) and written on disconnect and
 * close (histories, layout). operation_ marks a running upload, download or delete, and while it
 * is set, navigation is refused and closing asks first.
 */
#include "ftpdialogs/window/FtpDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <system_error>
#include <utility>

#include "controls/ComboBox.h"
#include "controls/GroupBox.h"
#include "controls/ListView.h"
#include "ftp/listing/ServerTypes.h"
#include "ftp/profiles/FtpDataFile.h"
#include "ftp/profiles/SessionPasswords.h"
#include "ftpdialogs/dialogs/FtpFolderDialog.h"
#include "ftpdialogs/dialogs/ProfileEditor.h"
#include "ftpdialogs/window/AnimatedSplitter.h"
#include "ftpdialogs/window/FtpLogPanel.h"
#include "ftpdialogs/window/ListDateText.h"
#include "ftpdialogs/window/LocalListPane.h"
#include "ftpdialogs/window/PathHistory.h"
#include "ftpdialogs/window/RemoteListPane.h"
#include "model/system/files/UserFolders.h"
#include "platform/MessageHost.h"

namespace glx::ftp {

namespace fs = std::filesystem;

namespace {

// Short conversions between std::string and QString, used throughout the file.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

}  // namespace

// ---------------------------------------------------------------------------
// Construction

TfrmFtp::TfrmFtp(unsigned char* record, IPasswordKeyring* keyring, QWidget* parent)
    : QDialog(parent), record_(record), init_(record), keyring_(keyring) {
  setObjectName("frmFtp");
  product_ = init_.Text(FtpDialogInit::kProductName);
  // The session must exist before BuildControls, because the remote pane is built over *session_.
  session_ = std::make_unique<FtpSession>(client_, relay_);
  session_->SetTempFolder(GetTempSubFolder(product_));
  text_extensions_path_ = TransferModeTable::UserTablePath(product_);
  // The shipped table is looked for in the program folder the host passes.
  shipped_text_extensions_path_ = init_.Text(FtpDialogInit::kProgramFolder) + kTextExtensionsFileName;
  // Load is given both the user's table and the shipped one, and any failure text it returns is
  // shown in a stop box.
  LoadTextExtensions();
  // This default holds only until PlaceWindow reads the stored format.
  date_time_format_ = kDefaultListDateFormat;
  BuildControls();
  BindHandlers();
  // The controls go off as each blocking call starts, so none stays enabled
  // while the worker would refuse what it offers (a command clicked then
  // would do nothing), and follow the state again once the call is done,
  // also when the session closed during it.
  worker_.OnBusyChanged([this] {
    // This runs on every busy change, on entering a call as well as on leaving it.
    UpdateConnectState();
    if (worker_.Busy()) return;
    // What was asked for meanwhile runs once the caller of the call that
    // just ended has gone on.
    if (close_when_idle_) QTimer::singleShot(0, this, [this] { CloseWhenIdle(); });
    // A remote listing that was refused while busy is retried after the call ends.
    if (remote_->ListingWaits())
      QTimer::singleShot(0, this, [this] {
        // Checked again when the deferred call runs, because the session may have closed or the
        // listing been done by then.
        if (remote_->ListingWaits() && IsConnected()) remote_->ListFolder();
      });
  });
  setWindowTitle(Q(init_.Text(FtpDialogInit::kCaption)));
  // Sets the button states before the window first shows.
  UpdateConnectState();
}

TfrmFtp::~TfrmFtp() = default;

void TfrmFtp::LoadTextExtensions() {
  ShowTextExtensionsFailure(session_->TransferModes().Load(text_extensions_path_, shipped_text_extensions_path_));
}

void TfrmFtp::pumEditAsciiListClick() {
  ShowTextExtensionsFailure(session_->TransferModes().Edit(text_extensions_path_, shipped_text_extensions_path_));
}

void TfrmFtp::ShowTextExtensionsFailure(const std::optional<std::string>& message) const {
  // An empty optional means the load or edit succeeded, and nothing is shown.
  if (message) Box(*message, MsgBox::kIconStop);
}

void TfrmFtp::BuildControls() {
  ui_.Build(
      *this,
      [this](QSplitter& views) {
        FtpPaneHost& host = *this;
        // The panes are created inside Build's callback so that each group can be added to the
        // splitter as it is made.
        local_ = std::make_unique<LocalListPane>(&views, this, icons_, host);
        views.addWidget(local_->Group());
        remote_ = std::make_unique<RemoteListPane>(&views, this, icons_, host, *session_, client_);
        views.addWidget(remote_->Group());
      },
      [this] { pudSaveClick(); });
  // operation_ is passed as the direction, and Frame draws only for the two FlowDirection values,
  // so any other operation paints a plain handle.
  ui_.spltHorizontal->SetFrameSource([this] { return std::pair{animation_, static_cast<int>(operation_)}; });
}

void TfrmFtp::BindHandlers() {
  connect(ui_.btnConnect, &QPushButton::clicked, this, [this] { btnConnectClick(); });
  connect(ui_.btnClose, &QPushButton::clicked, this, [this] { close(); });
  connect(ui_.btnHelp, &QPushButton::clicked, this, [this] { help_.Show("ftp_dialog.htm"); });
  connect(ui_.btnProfile, &QPushButton::clicked, this, [this] { btnProfileClick(); });
  // Only the button turned on sets the mode, and the toggled(false) of the button turned off is
  // ignored.
  auto mode = [this](TransferMode m) { return [this, m](bool on) { if (on) session_->SetTransferMode(m); }; };
  connect(ui_.rdoAuto, &QRadioButton::toggled, this, mode(TransferMode::Auto));
  connect(ui_.rdoBinary, &QRadioButton::toggled, this, mode(TransferMode::Binary));
  connect(ui_.rdoAscii, &QRadioButton::toggled, this, mode(TransferMode::Ascii));
  // Right-clicking any of the three mode buttons opens the text-extension menu at the click.
  for (QRadioButton* radio : {ui_.rdoAuto, ui_.rdoBinary, ui_.rdoAscii})
    connect(radio, &QWidget::customContextMenuRequested, this,
            [this, radio](const QPoint& at) { ui_.pumAsciiList->popup(radio->mapToGlobal(at)); });
  connect(ui_.pumAsciiList->findChild<QAction*>("pumEditAsciiList"), &QAction::triggered, this,
          [this] { pumEditAsciiListClick(); });
  connect(ui_.IdleTimer, &QTimer::timeout, this, [this] { IdleTimerInterval(); });
  connect(ui_.ProgressTimer, &QTimer::timeout, this, [this] {
    // Each ProgressTimer tick repaints the handle between the two panes, and each paint advances
    // the animation one frame.
    if (QSplitterHandle* handle = ui_.spltHorizontal->handle(1)) handle->update();
  });
  BindPanes();
  BuildListMenus();
}

// The panes bind their own boxes and Refresh; the commands are the dialog's.
// Going away hides the window, and an editor still open in a list then
// hands in its name: the end of an edit is bound to the pane, which is gone
// by then, so the half torn-down dialog never acts on it.
void TfrmFtp::BindPanes() {
  for (FtpListPane* pane : std::initializer_list<FtpListPane*>{local_.get(), remote_.get()}) {
    // The pane is the connection's context, so the connection ends when the pane is destroyed.
    connect(pane->Group(), &YwGroupBox::lvEndEdit, pane, [this, pane](LabelEdit& e) { OnLvEndEdit(*pane, e); });
    connect(pane->Tool(PaneTool::NewFolder), &QToolButton::clicked, this, [this, pane] { NewFolder(*pane); });
    connect(pane->Tool(PaneTool::Rename), &QToolButton::clicked, this, [this, pane] { StartRename(*pane); });
  }
  connect(local_->Tool(PaneTool::Browse), &QToolButton::clicked, this, [this] { btnSelLocalFolderClick(); });
  connect(local_->List(), &QTreeWidget::itemDoubleClicked, this, [this] { local_->OpenCurrent(); });
  connect(local_->UpButton(), &QToolButton::clicked, this, [this] {
    // Going up, like opening remote items below, is refused while an operation runs.
    if (operation_ == FtpOperation::None) local_->GoUp();
  });
  connect(remote_->List(), &QTreeWidget::itemDoubleClicked, this, [this] {
    if (operation_ == FtpOperation::None) remote_->Open(false);
  });
  connect(remote_->UpButton(), &QToolButton::clicked, this, [this] {
    if (operation_ == FtpOperation::None) remote_->Open(true);
  });
  connect(local_->Tool(PaneTool::Transfer), &QToolButton::clicked, this, [this] { Upload(); });
  connect(remote_->Tool(PaneTool::Transfer), &QToolButton::clicked, this, [this] { Download(); });
  connect(local_->Tool(PaneTool::Delete), &QToolButton::clicked, this, [this] { actDeleteLocalExecute(); });
  connect(remote_->Tool(PaneTool::Delete), &QToolButton::clicked, this, [this] { actDeleteRemoteExecute(); });
}

void TfrmFtp::BuildListMenus() {
  QMenu* local = local_->AddMenu("popupLvLocal", {{"pulNewFolder", "New Folder", [this] { NewFolder(*local_); }},
                                                  {"pulRename", "Rename", [this] { StartRename(*local_); }},
                                                  {"pulDelete", "Delete", [this] { actDeleteLocalExecute(); }},
                                                  {"pulRefresh", "Refresh", [this] { local_->Refresh(); }}});
  QMenu* remote = remote_->AddMenu("popupLvRemote",
                                   {{"purNewFolder", "New Folder", [this] { NewFolder(*remote_); }},
                                    {"purRename", "Rename", [this] { StartRename(*remote_); }},
                                    {"purCut", "Cut", [this] { remote_->Cut(); }},
                                    {"purPaste", "Paste", [this] { remote_->Paste(); }},
                                    {"purDelete", "Delete", [this] { actDeleteRemoteExecute(); }},
                                    {"purChmod", "chmod (UNIX)", [this] { purChmodClick(); }},
                                    {"purRefresh", "Refresh", [this] { remote_->Refresh(); }}});
  auto* actOptionsDialog = new QAction("Options", this);
  actOptionsDialog->setObjectName("actOptionsDialog");
  connect(actOptionsDialog, &QAction::triggered, this, [this] { actOptionsDialogExecute(); });
  // One Options action is shared by both menus and sits just before Refresh in each.
  local->insertAction(local->findChild<QAction*>("pulRefresh"), actOptionsDialog);
  remote->insertAction(remote->findChild<QAction*>("purRefresh"), actOptionsDialog);
  // Enablement is worked out afresh each time a menu is about to open.
  connect(local, &QMenu::aboutToShow, this, [this, local] { popupLvLocalPopup(local); });
  connect(remote, &QMenu::aboutToShow, this, [this, remote] { popupLvRemotePopup(remote); });
}

void TfrmFtp::popupLvLocalPopup(QMenu* menu) {
  const size_t selected = local_->Selected().size();
  // Rename needs exactly one selected item, and Delete needs at least one.
  menu->findChild<QAction*>("pulRename")->setEnabled(selected == 1);
  menu->findChild<QAction*>("pulDelete")->setEnabled(selected >= 1);
}

void TfrmFtp::popupLvRemotePopup(QMenu* menu) {
  const bool connected = IsConnected();
  const size_t selected = remote_->Selected().size();
  // Every remote command needs a connection.
  auto set = [menu](const char* name, bool on) { menu->findChild<QAction*>(name)->setEnabled(on); };
  set("purNewFolder", connected);
  set("purRefresh", connected);
  set("purRename", connected && selected == 1);
  set("purDelete", connected && selected >= 1);
  set("purCut", connected && selected >= 1);
  set("purChmod", connected && selected >= 1);
  set("purPaste", connected && remote_->HasCut());
}

// ---------------------------------------------------------------------------
// Frame

// Placed as it first shows, before its window exists (gui/Placement.h says
// why).
void TfrmFtp::setVisible(bool visible) {
  // placed_ makes the placement happen only on the first show.
  if (visible && !placed_) {
    placed_ = true;
    PlaceWindow();
  }
  QDialog::setVisible(visible);
}

void TfrmFtp::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // activated_once_ is set by FormActivate, so the profile and the lists load only once.
  if (activated_once_) return;
  RestoreWindowState();
  FormActivate();
}

// Every activation tells the host; only the first showing loads the
// profile and the lists, so coming back from another program never moves
// the folders under the user's commands.
bool TfrmFtp::event(QEvent* event) {
  if (event->type() == QEvent::WindowDeactivate) deactivated_ = true;
  // Only an activation that follows a deactivation announces, so the first activation does not
  // repeat FormActivate's announcement.
  if (event->type() == QEvent::WindowActivate && deactivated_) {
    deactivated_ = false;
    AnnounceToHost();
  }
  return QDialog::event(event);
}

void TfrmFtp::AnnounceToHost() {
  auto opened = init_.Slot<FtpDialogOpenedFn>(FtpDialogInit::kDialogOpened);
  // Without a host callback, activation tells no one.
  if (opened != nullptr) opened(init_.Slot<void*>(FtpDialogInit::kHostContext));
}

void TfrmFtp::FormActivate() {
  activated_once_ = true;
  AnnounceToHost();
  // An empty name means the profile marked as selected in the file.
  LoadProfile({});
  // Without a help file the Help button is hidden.
  if (!help_.Load()) ui_.btnHelp->hide();
  local_->AddPath(local_->Folder(), 0);
  // With no local folder known, the local pane lists the drives instead of a folder.
  if (!local_->Folder().empty())
    local_->Refresh();
  else
    local_->ListDrives();
  UpdateConnectState();
  ui_.btnConnect->setFocus();
}

void TfrmFtp::PlaceWindow() {
  // The minimum size is set before the saved placement is applied, so that placement respects it.
  ui_.FitMinimumSize(*this);
  FtpDataFile file(product_, keyring_);
  // The notice is kept here and shown by RestoreWindowState once the window is visible.
  set_aside_notice_ = file.SetAsideNotice();
  // Settings are kept only when the read succeeds; otherwise PlaceForm and RestoreSplitters get
  // null.
  if (FtpDialogState state; file.ReadSettings(state)) saved_state_ = std::move(state);
  ui_.PlaceForm(*this, saved_state_ ? &*saved_state_ : nullptr);
  // Simplified messages are on when nothing is stored.
  ui_.log->SetSimplified(file.ReadDword(FtpRecord::SimplifiedMessages, 1) != 0);
  date_time_format_ = file.GetDateTimeFormat();
  // The current animation_ value is the default when nothing is stored.
  animation_ = static_cast<int>(file.ReadDword(FtpRecord::Animation, animation_));
}

void TfrmFtp::RestoreWindowState() {
  if (!set_aside_notice_.empty()) Box(set_aside_notice_, MsgBox::kIconExclamation);
  ui_.RestoreSplitters(*this, saved_state_ ? &*saved_state_ : nullptr);
  if (saved_state_) {
    local_->RestoreColumnWidths(saved_state_->LocalColumns);
    remote_->RestoreColumnWidths(saved_state_->RemoteColumns);
  }
}

// Writes back what PlaceWindow and RestoreWindowState read: the layout, the column widths, the
// message mode, the date format and the animation kind.
void TfrmFtp::SaveWindowState() {
  FtpDataFile file(product_, keyring_);
  FtpDialogState state;
  ui_.SaveLayout(*this, state);
  state.LocalColumns = local_->ColumnWidths();
  state.RemoteColumns = remote_->ColumnWidths();
  file.WriteSettings(state);
  file.WriteDword(FtpRecord::SimplifiedMessages, ui_.log->Simplified() ? 1 : 0);
  file.SetDateTimeFormat(date_time_format_);
  file.WriteDword(FtpRecord::Animation, static_cast<uint32_t>(animation_));
}

void TfrmFtp::LoadProfile(const std::string& name) {
  FtpDataFile file(product_, keyring_);
  TProfile profile(name);
  // An empty name finds the profile marked selected, and any other name reads that profile.
  const bool found = name.empty() ? file.FindSelectedProfile(profile) : file.ReadProfile(profile);
  if (!found) {
    // With no profile found, only the local folder is set, and the connection fields keep whatever
    // values they held.
    local_->SetFolder(DocumentsFolder());
    local_->AddPath(local_->Folder(), 0);
    return;
  }
  // Passwords typed earlier in this run are filled into the profile before its fields are copied.
  SessionPasswords::OfThisRun().FillIn(profile);
  anonymous_ = profile.Anonymous;
  profile_name_ = profile.GetName();
  host_address_ = profile.Host;
  password_ = profile.Password;
  anonymous_password_ = profile.AnonymousPassword;
  user_id_ = profile.UserId;
  port_ = profile.Port;
  server_type_ = profile.ServerType;
  // Minutes become days: an offset of 90 gives 0.0625.
  remote_->SetTimeShift(profile.TimeOffsetMinutes / 1440.0);
  idle_limit_ = profile.MaxIdleTime;
  // The idle timer starts only for a positive limit, and nothing here stops it.
  if (idle_limit_ > 0) ui_.IdleTimer->start();
  FillPathCombo(local_->PathBox(), profile.LocalFolders, true);
  std::error_code error;
  std::string folder = S(local_->PathBox()->currentText());
  // A remembered local folder that no longer exists falls back to the Documents folder.
  if (!fs::is_directory(folder, error)) folder = DocumentsFolder();
  local_->SetFolder(std::move(folder));
  FillPathCombo(remote_->PathBox(), profile.RemoteFolders, false);
  FillFilterCombo(local_->FilterBox(), profile.LocalFilters);
  FillFilterCombo(remote_->FilterBox(), profile.RemoteFilters);
  ui_.ebxProfile->setText(Q(profile_name_));
}

void TfrmFtp::SaveHistories() {
  FtpDataFile file(product_, keyring_);
  TProfile profile(S(ui_.ebxProfile->text()));
  // The profile is read first so that its other fields are written back unchanged. An unnamed or
  // unreadable profile saves nothing.
  if (profile.GetName().empty() || !file.ReadProfile(profile)) return;
  SavePathHistory(local_->PathBox(), profile.LocalFolders);
  SaveFilterHistory(local_->FilterBox(), profile.LocalFilters);
  // Remote histories are saved only while connected, because SessionClosed empties the remote path
  // box.
  if (IsConnected()) {
    SavePathHistory(remote_->PathBox(), profile.RemoteFolders);
    SaveFilterHistory(remote_->FilterBox(), profile.RemoteFilters);
  }
  file.WriteProfile(profile);
  if (file.PasswordNotRemembered()) Box(kPasswordNotRememberedText, MsgBox::kIconInformation);
}

bool TfrmFtp::IsConnected() const { return session_->IsConnected(); }

bool TfrmFtp::CanClose() const { return !IsConnected() && !child_dialog_open_; }

void TfrmFtp::CloseWhenIdle() {
  // The flag is cleared first, so it is set again only when the dialog is still busy.
  close_when_idle_ = false;
  // While connected, or while a child dialog is open, the close request is dropped, not deferred.
  if (!CanClose()) return;
  // Asked while the worker reads a folder or waits on the server: the
  // close follows once it is done.
  if (operation_ != FtpOperation::None || worker_.Busy()) {
    close_when_idle_ = true;
    return;
  }
  close();
}

int TfrmFtp::Box(const std::string& text, unsigned style) const {
  return ShowMessageBox(nullptr, text, product_, style);
}

bool TfrmFtp::RunBlocking(const std::function<void()>& task) {
  // Outside an operation a cancel belongs to the one request it stopped.
  if (operation_ == FtpOperation::None) session_->ClearCancel();
  // The idle count is zeroed before and after the call, so time spent blocked never counts toward
  // an idle refresh.
  idle_ticks_ = 0;
  const bool ran = worker_.Run(task);
  idle_ticks_ = 0;
  return ran;
}

// Local work leaves the cancel flag and the idle count untouched.
bool TfrmFtp::RunLocalWork(const std::function<void()>& task) { return worker_.Run(task); }

void TfrmFtp::ShowStatus(const std::string& text) { ui_.FtpStatusBar->showMessage(Q(" " + text)); }

void TfrmFtp::LogMessage(const std::string& text, int blankLines) { ui_.log->LogMessage(text, blankLines); }

void TfrmFtp::LogLine(const std::string& text) { ui_.log->AddLine(text); }

void TfrmFtp::Display(const std::string& line) { ui_.log->Display(line); }

void TfrmFtp::ShowStatistics(const std::string& line) { ui_.log->ShowStatistics(line); }

void TfrmFtp::ConnectionChanged(bool connected) {
  if (connected)
    UpdateConnectState();
  else
    SessionClosed();
}

void TfrmFtp::RememberRemoteFolder(const std::string& folder) { remote_->AddPath(folder, 0); }

void TfrmFtp::ListChanged() { UpdateButtons(); }

const std::string& TfrmFtp::ListDateFormat() const { return date_time_format_; }

void TfrmFtp::UpdateConnectState() {
  const bool connected = IsConnected();
  const bool idle = operation_ == FtpOperation::None && !worker_.Busy();
  for (QWidget* w : std::initializer_list<QWidget*>{ui_.btnConnect, ui_.btnClose, ui_.rdoAuto, ui_.rdoBinary,
                                                   ui_.rdoAscii})
    w->setEnabled(idle);
  ui_.btnConnect->setText(connected ? "Disconnect" : "Connect");
  ui_.btnProfile->setEnabled(!connected);
  local_->List()->setDragEnabled(connected);
  remote_->List()->setDragEnabled(connected);
  remote_->PathBox()->setEnabled(connected);
  remote_->FilterBox()->setEnabled(connected);
  UpdateButtons();
}

void TfrmFtp::SessionClosed() {
  remote_->List()->clear();
  remote_->PathBox()->clear();
  remote_->UpButton()->setEnabled(false);
  UpdateConnectState();
}

void TfrmFtp::btnConnectClick() {
  if (IsConnected()) {
    Disconnect();
    return;
  }
  ui_.log->Clear();
  // login_problem_ keeps the first problem found: 1 for the address, 2 for the user ID, 3 for the
  // password, matching ProfileFocus.
  login_problem_ = 0;
  std::string problems;
  auto problem = [&](const char* text, int which) {
    problems += text;
    if (login_problem_ == 0) login_problem_ = which;
  };
  if (host_address_.empty()) problem("The remote host address is required.\n", 1);
  // An anonymous login uses the user "anonymous" and the anonymous password.
  const std::string user = anonymous_ ? "anonymous" : user_id_;
  if (user.empty()) problem("A user ID is required.\n", 2);
  const std::string password = anonymous_ ? anonymous_password_ : password_;
  if (password.empty()) problem("A password is required.\n", 3);
  if (!problems.empty()) {
    Box(problems, MsgBox::kIconInformation);
    // With fields missing, no connection is tried, and btnProfileClick is called instead.
    btnProfileClick();
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  LogMessage("Connecting to " + host_address_ + " ...", 0);
  FtpClientProperties& props = client_.Properties();
  // An empty port means port 21.
  props.port = port_.empty() ? "21" : port_;
  props.hostName = host_address_;
  props.passWord = password;
  props.userName = user;
  // An error of the last session must not cancel this one.
  session_->ClearCancel();
  RunBlocking([this] { client_.Connect(); });
  // A cancel during Connect quits the half-open session, and the cancel is then cleared.
  if (session_->Cancelled()) {
    RunBlocking([this] { client_.Quit(); });
    LogMessage("Connection canceled.", 0);
    session_->ClearCancel();
  }
  // The reply code is taken after any Quit above, so it may be Quit's reply.
  int code = session_->LastReplyCode();
  if (IsConnected()) {
    // Connected but with a reply above 499: the session is quit, not used.
    if (code > 499) {
      RunBlocking([this] { client_.Quit(); });
    } else {
      // The SYST reply becomes the session's last reply, which DetectServerType reads next.
      RunBlocking([this] { client_.Syst(); });
      DetectServerType();
      remote_->PathChosen();
    }
  }
  QApplication::restoreOverrideCursor();
  if (code > 499) {
    // A 530 reply points at the user ID (2), and any other failure code points at the address (1).
    login_problem_ = code == 530 ? 2 : 1;
    Box(code == 530 ? "The login failed.\nCheck the user ID and password"
                    : "The connection attempt failed.\nCheck the remote host address.",
        MsgBox::kIconExclamation);
    btnProfileClick();
  }
  UpdateConnectState();
}

void TfrmFtp::Disconnect() {
  // Histories are saved before Quit, while still connected, so the remote histories are included.
  SaveHistories();
  RunBlocking([this] { client_.Quit(); });
  UpdateConnectState();
}

void TfrmFtp::DetectServerType() {
  session_->SetServerType(glx::ftp::DetectServerType(server_type_, session_->LastReply()));
}

void TfrmFtp::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Escape cancels only while something runs; otherwise it is swallowed.
    if (operation_ != FtpOperation::None || worker_.Busy()) {
      session_->Cancel();
      UpdateConnectState();
    }
    return;
  }
  QDialog::keyPressEvent(event);
}

// Escape cancels a running operation and never closes the dialog.
void TfrmFtp::reject() {}

void TfrmFtp::closeEvent(QCloseEvent* event) {
  // This is the case of busy without an operation.
  if (worker_.Busy() && operation_ == FtpOperation::None) {
    // Unconnected (the worker reads the local folder), the dialog closes
    // once the worker is done.
    CloseWhenIdle();
    event->ignore();
    return;
  }
  // This is the close EndOperation makes after a cancel: the session is ended before the question
  // below.
  if (close_after_operation_) {
    close_after_operation_ = false;
    if (IsConnected()) Disconnect();
  }
  std::string question;
  switch (operation_) {
    case FtpOperation::Upload: question = "Upload is in progress. cancel upload and exit?"; break;
    case FtpOperation::Download: question = "Download is in progress. cancel download and exit?"; break;
    case FtpOperation::Delete: question = "Delete is in progress. cancel delete and exit?"; break;
    default:
      if (IsConnected()) question = "Close connection to remote host and exit?";
  }
  if (!question.empty()) {
    if (Box(question, MsgBox::kYesNo | MsgBox::kIconQuestion) != MsgBox::kIdYes) {
      event->ignore();
      return;
    }
    // After a yes during an operation the dialog does not close yet; the cancel is sent and
    // close_after_operation_ waits for the operation to end.
    if (operation_ != FtpOperation::None) {
      // The running operation ends first; EndOperation closes again.
      session_->Cancel();
      close_after_operation_ = true;
      event->ignore();
      return;
    }
    Disconnect();
  }
  // Histories and layout are written on every close that gets this far.
  SaveHistories();
  SaveWindowState();
  done(QDialog::Rejected);
  event->accept();
}

void TfrmFtp::btnSelLocalFolderClick() {
  if (operation_ != FtpOperation::None) return;
  std::string path = S(local_->PathBox()->currentText());
  // A cancelled folder browse changes nothing.
  if (!BrowseLocalFolder(this, product_, init_.Text(FtpDialogInit::kHelpFile), path)) return;
  local_->ListFolder(path);
  local_->AddPath(path, 1);
}

void TfrmFtp::IdleTimerInterval() {
  // A running operation or a busy worker restarts the idle count.
  if (operation_ != FtpOperation::None || worker_.Busy()) {
    idle_ticks_ = 0;
    return;
  }
  // A refresh refills the remote list, which would close an editor there
  // and lose the name being typed: it waits for the edit to end.
  if (idle_limit_ > 0 && idle_ticks_ > idle_limit_ && edit_mode_ == ListEditMode::None) {
    remote_->Refresh();
    idle_ticks_ = 0;
  }
  ++idle_ticks_;
}

bool TfrmFtp::eventFilter(QObject* watched, QEvent* event) {
  // The group boxes report while the views are still being built.
  if (local_ == nullptr || remote_ == nullptr) return QDialog::eventFilter(watched, event);
  QTreeWidget* lvLocal = local_->List();
  QTreeWidget* lvRemote = remote_->List();
  const QEvent::Type type = event->type();
  // Drag events on either list's viewport are handled here and are always consumed, whether
  // accepted or not.
  if ((watched == lvLocal->viewport() || watched == lvRemote->viewport()) &&
      (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)) {
    auto* drop = static_cast<QDropEvent*>(event);
    auto* source = qobject_cast<QTreeWidget*>(drop->source());
    // The drop target is the list whose viewport got the event.
    QTreeWidget* over = watched == lvLocal->viewport() ? lvLocal : lvRemote;
    const QPoint at = drop->position().toPoint();
    const bool accepted = lvDragOver(source, over, at);
    if (accepted) {
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      // The drop work is deferred so it runs after the drop event has returned.
      if (type == QEvent::Drop) QTimer::singleShot(0, this, [this, over] { lvDragDrop(over); });
    } else {
      drop->ignore();
    }
    return true;
  }
  if (event->type() == QEvent::KeyPress && (watched == lvLocal || watched == lvRemote)) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Delete in a list runs that list's delete command.
    if (key->key() == Qt::Key_Delete) {
      if (watched == lvLocal)
        actDeleteLocalExecute();
      else
        actDeleteRemoteExecute();
      return true;
    }
    // Select all updates the buttons at once, because they depend on the selection.
    if (key->matches(QKeySequence::SelectAll)) {
      static_cast<QTreeWidget*>(watched)->selectAll();
      UpdateButtons();
      return true;
    }
  }
  // The start of a label edit counts as a rename only when no edit mode is set already; a mode
  // already set stays.
  if (event->type() == ListViewNotice::EventType() &&
      static_cast<ListViewNotice*>(event)->NoticeKind() == ListViewNotice::Kind::BeginLabelEdit &&
      edit_mode_ == ListEditMode::None)
    edit_mode_ = ListEditMode::Rename;
  return QDialog::eventFilter(watched, event);
}

}  // namespace glx::ftp
