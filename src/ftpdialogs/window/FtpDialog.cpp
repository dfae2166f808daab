#include "ftpdialogs/window/FtpDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <system_error>

#include "controls/ComboBox.h"
#include "controls/GroupBox.h"
#include "controls/ListView.h"
#include "ftp/profiles/FtpDataFile.h"
#include "ftp/local/FtpPaths.h"
#include "platform/AsciiCase.h"
#include "ftp/profiles/SessionPasswords.h"
#include "ftpdialogs/dialogs/ChmodDialog.h"
#include "ftpdialogs/dialogs/FtpFolderDialog.h"
#include "ftpdialogs/dialogs/FtpOptionsDialog.h"
#include "ftpdialogs/window/ListDateText.h"
#include "ftpdialogs/window/PathHistory.h"
#include "ftpdialogs/dialogs/ProfileEditor.h"
#include "ftpdialogs/dialogs/ProfilesDialog.h"
#include "ftpdialogs/dialogs/SaveLogDialog.h"
#include "gui/services/ModalRunner.h"
#include "model/system/Version.h"
#include "model/system/desktop/Help.h"
#include "model/system/files/UserFolders.h"
#include "platform/MessageHost.h"

namespace glx::ftp {

namespace fs = std::filesystem;

namespace {

constexpr int kDefaultHeight = 500;
// The longest help topic string the help object takes.
constexpr size_t kMaxHelpTopic = 320;

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

}  // namespace

// The session's view: its calls come from the worker thread and are handed
// to the GUI thread in order.
class TfrmFtp::SessionView final : public IFtpSessionView {
 public:
  explicit SessionView(TfrmFtp& form) : form_(form) {}

  void LogMessage(const std::string& text, int blankLines) override {
    Post([this, text, blankLines] { form_.LogMessage(text, blankLines); });
  }
  void LogLine(const std::string& text) override {
    Post([this, text] { form_.AddLogLine(text); });
  }
  void Display(const std::string& line) override {
    Post([this, line] {
      if (!form_.simplified_messages_) form_.AddLogLine(line);
    });
  }
  void ShowStatistics(const std::string& line) override {
    Post([this, line] { form_.pnlMsg->setText(Q(line)); });
  }
  void ConnectionChanged(bool connected) override {
    Post([this, connected] {
      if (connected)
        form_.UpdateConnectState();
      else
        form_.SessionClosed();
    });
  }
  void RememberRemoteFolder(const std::string& folder) override {
    Post([this, folder] { form_.AddPathToCombo(form_.cboRemotePath, folder, 0); });
  }

 private:
  template <typename F>
  void Post(F f) {
    QMetaObject::invokeMethod(&form_, std::move(f), Qt::AutoConnection);
  }
  TfrmFtp& form_;
};

// ---------------------------------------------------------------------------
// Construction

TfrmFtp::TfrmFtp(unsigned char* record, IPasswordKeyring* keyring, QWidget* parent)
    : QDialog(parent), record_(record), init_(record), keyring_(keyring) {
  setObjectName("frmFtp");
  product_ = init_.Text(FtpDialogInit::kProductName);
  view_ = std::make_unique<SessionView>(*this);
  session_ = std::make_unique<FtpSession>(client_, *view_);
  session_->SetTempFolder(GetTempSubFolder(product_));
  text_extensions_path_ = TransferModeTable::UserTablePath(product_);
  shipped_text_extensions_path_ = init_.Text(FtpDialogInit::kProgramFolder) + kTextExtensionsFileName;
  LoadTextExtensions();
  date_time_format_ = kDefaultListDateFormat;
  BuildControls();
  BindHandlers();
  // The controls go off as each blocking call starts, so none stays enabled
  // while the worker would refuse what it offers (a command clicked then
  // would do nothing), and follow the state again once the call is done,
  // also when the session closed during it.
  worker_.OnBusyChanged([this] { UpdateConnectState(); });
  setWindowTitle(Q(init_.Text(FtpDialogInit::kCaption)));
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
  if (message) Box(*message, MsgBox::kIconStop);
}

void TfrmFtp::BindHandlers() {
  connect(btnConnect, &QPushButton::clicked, this, [this] { btnConnectClick(); });
  connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
  connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
  connect(btnProfile, &QPushButton::clicked, this, [this] { btnProfileClick(); });
  connect(btnSelLocalFolder, &QToolButton::clicked, this, [this] { btnSelLocalFolderClick(); });
  auto mode = [this](TransferMode m) { return [this, m](bool on) { if (on) session_->SetTransferMode(m); }; };
  connect(rdoAuto, &QRadioButton::toggled, this, mode(TransferMode::Auto));
  connect(rdoBinary, &QRadioButton::toggled, this, mode(TransferMode::Binary));
  connect(rdoAscii, &QRadioButton::toggled, this, mode(TransferMode::Ascii));
  for (QRadioButton* radio : {rdoAuto, rdoBinary, rdoAscii})
    connect(radio, &QWidget::customContextMenuRequested, this,
            [this, radio](const QPoint& at) { pumAsciiList->popup(radio->mapToGlobal(at)); });
  connect(pumAsciiList->findChild<QAction*>("pumEditAsciiList"), &QAction::triggered, this,
          [this] { pumEditAsciiListClick(); });
  connect(IdleTimer, &QTimer::timeout, this, [this] { IdleTimerInterval(); });
  connect(ProgressTimer, &QTimer::timeout, this, [this] {
    if (QSplitterHandle* handle = spltHorizontal->handle(1)) handle->update();
  });

  for (YwListView* list : {lvLocal, lvRemote}) {
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(list->header(), &QHeaderView::sectionClicked, this,
            [this, list](int column) { lvColumnClick(list, column); });
  }
  connect(gbxLocalView, &YwGroupBox::lvEndEdit, this, [this](LabelEdit& e) { OnLvEndEdit(lvLocal, e); });
  connect(gbxRemoteView, &YwGroupBox::lvEndEdit, this, [this](LabelEdit& e) { OnLvEndEdit(lvRemote, e); });
  connect(lvLocal, &QTreeWidget::itemDoubleClicked, this, [this] { lvLocalDblClick(); });
  connect(lvRemote, &QTreeWidget::itemDoubleClicked, this, [this] { OpenRemoteItem(false); });
  connect(btnRemoteUp, &QToolButton::clicked, this, [this] { OpenRemoteItem(true); });
  connect(btnLocalUp, &QToolButton::clicked, this, [this] { actLocalUpDirExecute(); });
  connect(cboLocalPath, &QComboBox::activated, this, [this] { LocalPathClick(); });
  connect(cboRemotePath, &QComboBox::activated, this, [this] { RemotePathClick(); });
  // Adding (beyond the last of ten items), deleting or editing a path acts
  // as choosing it.
  auto bindPath = [this](YwComboBox* combo, std::function<void()> click) {
    connect(combo, &YwComboBox::addItem, this, [combo, click] {
      while (combo->count() > kMaxPathItems) combo->removeItem(combo->count() - 1);
      click();
    });
    connect(combo, &YwComboBox::delItem, this, click);
    connect(combo, &YwComboBox::endEdit, this, click);
  };
  bindPath(cboLocalPath, [this] { LocalPathClick(); });
  bindPath(cboRemotePath, [this] { RemotePathClick(); });
  auto localFilter = [this] { ListLocalFolder(local_folder_); };
  auto remoteFilter = [this] {
    if (IsConnected()) ListRemoteFolder();
  };
  for (auto [combo, refresh] : {std::pair{cboLocalFilter, std::function<void()>(localFilter)},
                                std::pair{cboRemoteFilter, std::function<void()>(remoteFilter)}}) {
    connect(combo, &QComboBox::activated, this, refresh);
    connect(combo, &YwComboBox::addItem, this, refresh);
    connect(combo, &YwComboBox::changeItem, this, refresh);
    connect(combo, &YwComboBox::delItem, this, refresh);
  }
  connect(btnXfrUp, &QToolButton::clicked, this, [this] { Upload(); });
  connect(btnXfrDown, &QToolButton::clicked, this, [this] { Download(); });
  connect(btnLclMkDir, &QToolButton::clicked, this, [this] { NewFolder(lvLocal); });
  connect(btnRmtMkDir, &QToolButton::clicked, this, [this] { NewFolder(lvRemote); });
  connect(btnLclRen, &QToolButton::clicked, this, [this] { StartRename(lvLocal); });
  connect(btnRmtRen, &QToolButton::clicked, this, [this] { StartRename(lvRemote); });
  connect(btnLclDel, &QToolButton::clicked, this, [this] { actDeleteLocalExecute(); });
  connect(btnRmtDel, &QToolButton::clicked, this, [this] { actDeleteRemoteExecute(); });
  connect(btnLclRef, &QToolButton::clicked, this, [this] { ListLocalFolder(local_folder_); });
  connect(btnRmtRef, &QToolButton::clicked, this, [this] {
    if (IsConnected()) ListRemoteFolder();
  });

  auto* simplified = PopupDisplay->addAction("Simplified messages");
  simplified->setObjectName("pudSimplified");
  auto* ftpMessages = PopupDisplay->addAction("FTP messages");
  ftpMessages->setObjectName("pudFtpMsgs");
  for (QAction* action : {simplified, ftpMessages}) action->setCheckable(true);
  auto* save = PopupDisplay->addAction("Save To File");
  save->setObjectName("pudSave");
  connect(save, &QAction::triggered, this, [this] { pudSaveClick(); });
  auto* clear = PopupDisplay->addAction("Clear");
  clear->setObjectName("pudClear");
  PopupDisplay->addSeparator();
  auto* version = PopupDisplay->addAction("Version " + QString::fromUtf8(kVersionText.data(),
                                                                          kVersionText.size()));
  version->setObjectName("pudVersionNumber");
  version->setEnabled(false);
  connect(simplified, &QAction::triggered, this, [this] { simplified_messages_ = true; });
  connect(ftpMessages, &QAction::triggered, this, [this] { simplified_messages_ = false; });
  connect(clear, &QAction::triggered, mmoFtp, &QPlainTextEdit::clear);
  connect(PopupDisplay, &QMenu::aboutToShow, this, [this, simplified, ftpMessages] {
    simplified->setChecked(simplified_messages_);
    ftpMessages->setChecked(!simplified_messages_);
  });
  connect(mmoFtp, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupDisplay->popup(mmoFtp->mapToGlobal(at)); });

  BuildListMenus();
}

// ---------------------------------------------------------------------------
// Frame

void TfrmFtp::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_once_) return;
  remote_sort_.SetDirectionBits(ListSortState::kInitialState);
  RestoreWindowState();
  FormActivate();
}

// Every activation tells the host; only the first showing loads the
// profile and the lists, so coming back from another program never moves
// the folders under the user's commands.
bool TfrmFtp::event(QEvent* event) {
  if (event->type() == QEvent::WindowDeactivate) deactivated_ = true;
  if (event->type() == QEvent::WindowActivate && deactivated_) {
    deactivated_ = false;
    AnnounceToHost();
  }
  return QDialog::event(event);
}

void TfrmFtp::AnnounceToHost() {
  auto opened = init_.Slot<FtpDialogOpenedFn>(FtpDialogInit::kDialogOpened);
  if (opened != nullptr) opened(init_.Slot<void*>(FtpDialogInit::kHostContext));
}

void TfrmFtp::FormActivate() {
  activated_once_ = true;
  AnnounceToHost();
  LoadProfile({});
  const std::string helpFile = init_.Text(FtpDialogInit::kHelpFile);
  if (!helpFile.empty()) {
    try {
      InitHtmlHelp(helpFile);
      help_loaded_ = true;
    } catch (const HtmlError& error) {
      ShowMessageBox(nullptr,
                     "Failure loading the help file,\nFTP Client help will not be available.\n\n" +
                         error.Text(),
                     "FTP Client", MsgBox::kIconStop);
      btnHelp->hide();
    }
  } else {
    btnHelp->hide();
  }
  AddPathToCombo(cboLocalPath, local_folder_, 0);
  if (!local_folder_.empty())
    ListLocalFolder(local_folder_);
  else
    ListDrives();
  UpdateConnectState();
  btnConnect->setFocus();
}

void TfrmFtp::RestoreWindowState() {
  FitMinimumSize();
  FtpDataFile file(product_, keyring_);
  if (const std::string notice = file.SetAsideNotice(); !notice.empty()) Box(notice, MsgBox::kIconExclamation);
  FtpDialogState state;
  if (file.ReadSettings(state)) {
    resize(std::max(state.Width, minimumWidth()), std::max(state.Height, minimumHeight()));
    move(std::max(state.Left, 0), std::max(state.Top, 0));
    spltVertical->setSizes({state.LocalViewWidth, std::max(width() - state.LocalViewWidth, 1)});
    const int views = std::max(spltHorizontal->height() - state.LogPanelHeight, 120);
    spltHorizontal->setSizes({views, state.LogPanelHeight});
    for (int i = 0; i < 3; ++i) {
      if (state.LocalColumns[i] > 0) lvLocal->setColumnWidth(i, state.LocalColumns[i]);
      if (state.RemoteColumns[i] > 0) lvRemote->setColumnWidth(i, state.RemoteColumns[i]);
    }
  } else {
    resize(std::max(sizeHint().width(), minimumWidth()), std::max(kDefaultHeight, minimumHeight()));
    if (QScreen* screen = QGuiApplication::primaryScreen())
      move(screen->availableGeometry().center() - rect().center());
    spltVertical->setSizes({width() / 2, width() / 2});
    // The lists are what the dialog is for: most of the height is theirs,
    // the log below them shows its last few lines.
    spltHorizontal->setSizes({300, 110});
  }
  simplified_messages_ = file.ReadDword(FtpRecord::SimplifiedMessages, 1) != 0;
  date_time_format_ = file.GetDateTimeFormat();
  animation_ = static_cast<int>(file.ReadDword(FtpRecord::Animation, animation_));
}

void TfrmFtp::SaveWindowState() {
  FtpDataFile file(product_, keyring_);
  FtpDialogState state;
  state.Left = x();
  state.Top = y();
  state.Height = height();
  state.Width = width();
  state.LocalViewWidth = spltVertical->sizes().value(0);
  state.LogPanelHeight = spltHorizontal->sizes().value(1);
  for (int i = 0; i < 3; ++i) {
    state.LocalColumns[i] = lvLocal->columnWidth(i);
    state.RemoteColumns[i] = lvRemote->columnWidth(i);
  }
  file.WriteSettings(state);
  file.WriteDword(FtpRecord::SimplifiedMessages, simplified_messages_ ? 1 : 0);
  file.SetDateTimeFormat(date_time_format_);
  file.WriteDword(FtpRecord::Animation, static_cast<uint32_t>(animation_));
}

void TfrmFtp::LoadProfile(const std::string& name) {
  FtpDataFile file(product_, keyring_);
  TProfile profile(name);
  const bool found = name.empty() ? file.FindSelectedProfile(profile) : file.ReadProfile(profile);
  if (!found) {
    local_folder_ = DocumentsFolder();
    AddPathToCombo(cboLocalPath, local_folder_, 0);
    return;
  }
  SessionPasswords::OfThisRun().FillIn(profile);
  anonymous_ = profile.Anonymous;
  profile_name_ = profile.GetName();
  host_address_ = profile.Host;
  password_ = profile.Password;
  anonymous_password_ = profile.AnonymousPassword;
  user_id_ = profile.UserId;
  port_ = profile.Port;
  server_type_ = profile.ServerType;
  time_offset_ = profile.TimeOffsetMinutes / 1440.0;
  idle_limit_ = profile.MaxIdleTime;
  if (idle_limit_ > 0) IdleTimer->start();
  FillPathCombo(cboLocalPath, profile.LocalFolders, true);
  std::error_code error;
  local_folder_ = S(cboLocalPath->currentText());
  if (!fs::is_directory(local_folder_, error)) local_folder_ = DocumentsFolder();
  FillPathCombo(cboRemotePath, profile.RemoteFolders, false);
  FillFilterCombo(cboLocalFilter, profile.LocalFilters);
  FillFilterCombo(cboRemoteFilter, profile.RemoteFilters);
  ebxProfile->setText(Q(profile_name_));
}

void TfrmFtp::SaveHistories() {
  FtpDataFile file(product_, keyring_);
  TProfile profile(S(ebxProfile->text()));
  if (profile.GetName().empty() || !file.ReadProfile(profile)) return;
  SavePathHistory(cboLocalPath, profile.LocalFolders);
  SaveFilterHistory(cboLocalFilter, profile.LocalFilters);
  if (IsConnected()) {
    SavePathHistory(cboRemotePath, profile.RemoteFolders);
    SaveFilterHistory(cboRemoteFilter, profile.RemoteFilters);
  }
  file.WriteProfile(profile);
  if (file.PasswordNotRemembered()) Box(kPasswordNotRememberedText, MsgBox::kIconInformation);
}

bool TfrmFtp::IsConnected() const { return session_->IsConnected(); }

bool TfrmFtp::CanClose() const { return !IsConnected() && !child_dialog_open_; }

void TfrmFtp::CloseWhenIdle() {
  if (CanClose() && operation_ == FtpOperation::None && !worker_.Busy()) close();
}

int TfrmFtp::Box(const std::string& text, unsigned style) const {
  return ShowMessageBox(nullptr, text, product_, style);
}

bool TfrmFtp::RunBlocking(const std::function<void()>& task) {
  // Outside an operation a cancel belongs to the one request it stopped.
  if (operation_ == FtpOperation::None) session_->ClearCancel();
  idle_ticks_ = 0;
  const bool ran = worker_.Run(task);
  idle_ticks_ = 0;
  return ran;
}

void TfrmFtp::ShowStatus(const std::string& text) { FtpStatusBar->showMessage(Q(" " + text)); }

void TfrmFtp::AddLogLine(const std::string& text) {
  mmoFtp->appendPlainText(Q(text));
  mmoFtp->verticalScrollBar()->setValue(mmoFtp->verticalScrollBar()->maximum());
}

void TfrmFtp::LogMessage(const std::string& text, int blankLines) {
  if (!simplified_messages_) return;
  for (int i = 0; i < blankLines; ++i) AddLogLine(" ");
  AddLogLine(text);
}

void TfrmFtp::UpdateConnectState() {
  const bool connected = IsConnected();
  const bool idle = operation_ == FtpOperation::None && !worker_.Busy();
  for (QWidget* w : std::initializer_list<QWidget*>{btnConnect, btnClose, rdoAuto, rdoBinary, rdoAscii})
    w->setEnabled(idle);
  btnConnect->setText(connected ? "Disconnect" : "Connect");
  btnProfile->setEnabled(!connected);
  lvLocal->setDragEnabled(connected);
  lvRemote->setDragEnabled(connected);
  cboRemotePath->setEnabled(connected);
  cboRemoteFilter->setEnabled(connected);
  UpdateButtons();
}

void TfrmFtp::SessionClosed() {
  lvRemote->clear();
  cboRemotePath->clear();
  UpdateConnectState();
}

void TfrmFtp::btnConnectClick() {
  if (IsConnected()) {
    Disconnect();
    return;
  }
  mmoFtp->clear();
  login_problem_ = 0;
  std::string problems;
  auto problem = [&](const char* text, int which) {
    problems += text;
    if (login_problem_ == 0) login_problem_ = which;
  };
  if (host_address_.empty()) problem("The remote host address is required.\n", 1);
  const std::string user = anonymous_ ? "anonymous" : user_id_;
  if (user.empty()) problem("A user ID is required.\n", 2);
  const std::string password = anonymous_ ? anonymous_password_ : password_;
  if (password.empty()) problem("A password is required.\n", 3);
  if (!problems.empty()) {
    Box(problems, MsgBox::kIconInformation);
    btnProfileClick();
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  LogMessage("Connecting to " + host_address_ + " ...", 0);
  FtpClientProperties& props = client_.Properties();
  props.port = port_.empty() ? "21" : port_;
  props.hostName = host_address_;
  props.passWord = password;
  props.userName = user;
  // An error of the last session must not cancel this one.
  session_->ClearCancel();
  RunBlocking([this] { client_.Connect(); });
  if (session_->Cancelled()) {
    RunBlocking([this] { client_.Quit(); });
    LogMessage("Connection canceled.", 0);
    session_->ClearCancel();
  }
  int code = session_->LastReplyCode();
  if (IsConnected()) {
    if (code > 499) {
      RunBlocking([this] { client_.Quit(); });
    } else {
      RunBlocking([this] { client_.Syst(); });
      DetectServerType();
      RemotePathClick();
    }
  }
  QApplication::restoreOverrideCursor();
  if (code > 499) {
    login_problem_ = code == 530 ? 2 : 1;
    Box(code == 530 ? "The login failed.\nCheck the user ID and password"
                    : "The connection attempt failed.\nCheck the remote host address.",
        MsgBox::kIconExclamation);
    btnProfileClick();
  }
  UpdateConnectState();
}

void TfrmFtp::Disconnect() {
  SaveHistories();
  RunBlocking([this] { client_.Quit(); });
  UpdateConnectState();
}

void TfrmFtp::DetectServerType() {
  FtpSystemType type = server_type_;
  if (type == FtpSystemType::AutoDetect) {
    std::string reply = session_->LastReply();
    for (char& c : reply) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    type = FtpSystemType::Unix;
    if (reply.find("unix") == std::string::npos && reply.find("l8") == std::string::npos) {
      if (reply.find("windows") != std::string::npos)
        type = FtpSystemType::Windows;
      else if (reply.find("vms") != std::string::npos)
        type = FtpSystemType::Vms;
    }
  }
  session_->SetServerType(type);
}

void TfrmFtp::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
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
  if (worker_.Busy() && operation_ == FtpOperation::None) {
    event->ignore();
    return;
  }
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
    if (operation_ != FtpOperation::None) {
      // The running operation ends first; EndOperation closes again.
      session_->Cancel();
      close_after_operation_ = true;
      event->ignore();
      return;
    }
    Disconnect();
  }
  SaveHistories();
  SaveWindowState();
  done(QDialog::Rejected);
  event->accept();
}

void TfrmFtp::btnSelLocalFolderClick() {
  if (operation_ != FtpOperation::None) return;
  std::string path = S(cboLocalPath->currentText());
  if (!BrowseLocalFolder(this, product_, init_.Text(FtpDialogInit::kHelpFile), path)) return;
  ListLocalFolder(path);
  AddPathToCombo(cboLocalPath, path, 1);
}

void TfrmFtp::IdleTimerInterval() {
  if (operation_ != FtpOperation::None || worker_.Busy()) {
    idle_ticks_ = 0;
    return;
  }
  if (idle_limit_ > 0 && idle_ticks_ > idle_limit_) {
    if (IsConnected()) ListRemoteFolder();
    idle_ticks_ = 0;
  }
  ++idle_ticks_;
}

std::string TfrmFtp::HelpTopic(const char* page) const {
  if (!help_loaded_) return {};
  std::string topic = init_.Text(FtpDialogInit::kHelpFile) + "::/" + page;
  const std::string window = init_.Text(FtpDialogInit::kHelpWindow);
  if (!window.empty()) topic += ">" + window;
  return topic.substr(0, kMaxHelpTopic);
}

void TfrmFtp::btnHelpClick() {
  if (help_loaded_) ShowHelpTopic(nullptr, HelpTopic("ftp_dialog.htm"));
}

bool TfrmFtp::eventFilter(QObject* watched, QEvent* event) {
  // The group boxes report while the views are still being built.
  if (lvLocal == nullptr || lvRemote == nullptr) return QDialog::eventFilter(watched, event);
  const QEvent::Type type = event->type();
  if ((watched == lvLocal->viewport() || watched == lvRemote->viewport()) &&
      (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)) {
    auto* drop = static_cast<QDropEvent*>(event);
    auto* source = qobject_cast<QTreeWidget*>(drop->source());
    QTreeWidget* over = watched == lvLocal->viewport() ? lvLocal : lvRemote;
    const QPoint at = drop->position().toPoint();
    const bool accepted = lvDragOver(source, over, at);
    if (accepted) {
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      if (type == QEvent::Drop) QTimer::singleShot(0, this, [this, over] { lvDragDrop(over); });
    } else {
      drop->ignore();
    }
    return true;
  }
  if (event->type() == QEvent::KeyPress && (watched == lvLocal || watched == lvRemote)) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete) {
      if (watched == lvLocal)
        actDeleteLocalExecute();
      else
        actDeleteRemoteExecute();
      return true;
    }
    if (key->matches(QKeySequence::SelectAll)) {
      static_cast<QTreeWidget*>(watched)->selectAll();
      UpdateButtons();
      return true;
    }
  }
  if (event->type() == ListViewNotice::EventType() &&
      static_cast<ListViewNotice*>(event)->NoticeKind() == ListViewNotice::Kind::BeginLabelEdit &&
      edit_mode_ == ListEditMode::None)
    edit_mode_ = ListEditMode::Rename;
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// The dialog's own dialogs

void TfrmFtp::btnProfileClick() {
  SaveHistories();
  ProfilesDialogInit init{product_, keyring_, init_.Text(FtpDialogInit::kHelpFile),
                          HelpTopic("ftp_profiles_dialog.htm")};
  TfrmProfiles dialog(std::move(init), this);
  dialog.SelectProfile(profile_name_);
  dialog.SetFocusTarget(static_cast<ProfileFocus>(login_problem_));
  child_dialog_open_ = true;
  const bool chosen = RunModal(dialog) == QDialog::Accepted;
  child_dialog_open_ = false;
  login_problem_ = 0;
  // Cancel keeps this window's profile, with whatever was saved to it;
  // the one the profiles dialog marked is for the next opening.
  if (!chosen && profile_name_.empty()) return;
  LoadProfile(chosen ? dialog.ProfileName() : profile_name_);
  ListLocalFolder(local_folder_);
  btnConnect->setFocus();
}

void TfrmFtp::pudSaveClick() {
  TdlgSaveLog dialog(product_, this);
  dialog.SetLog(mmoFtp, GetLogFolder(init_.Text(FtpDialogInit::kLogFolder)));
  child_dialog_open_ = true;
  RunModal(dialog);
  child_dialog_open_ = false;
}

void TfrmFtp::purChmodClick() {
  const std::vector<FtpListItem*> items = SelectedItems(*lvRemote);
  if (items.empty() || operation_ != FtpOperation::None || !IsConnected()) return;
  TdlgChmod dialog(product_, HelpTopic("ftp_chmod_dialog.htm"), this);
  dialog.SetCode(items.front()->Data().GetPermissions());
  child_dialog_open_ = true;
  const bool ok = RunModal(dialog) == QDialog::Accepted;
  child_dialog_open_ = false;
  if (!ok) return;
  const std::string code = dialog.GetCode();
  const bool recursive = dialog.Recursive();
  const std::vector<FTPFile> selected = SelectedRemoteFiles();
  if (Box(ChmodQuestion(selected, code, recursive), MsgBox::kYesNo | MsgBox::kIconQuestion) !=
      MsgBox::kIdYes)
    return;
  StartOperation(FtpOperation::Chmod, {});
  FtpChmod job(*session_, FilterOf(cboRemoteFilter));
  RunBlocking([&] { job.Run(selected, code, recursive); });
  EndOperation();
  ListRemoteFolder();
  CloseIfAsked();
}

void TfrmFtp::actOptionsDialogExecute() {
  TWinPos placement;
  FtpDataFile(product_, keyring_).ReadWinPos(FtpRecord::OptionsPlacement, placement);
  TdlgOptions dialog(this);
  dialog.SetValues(date_time_format_, animation_);
  dialog.SetPosition(placement);
  child_dialog_open_ = true;
  if (RunModal(dialog) == QDialog::Accepted) {
    animation_ = dialog.GetAnimation();
    const std::string format = dialog.GetDateTimeFormat();
    if (!EqualIgnoringAtoZ(format, date_time_format_)) {
      date_time_format_ = format;
      ListLocalFolder(local_folder_);
      if (operation_ == FtpOperation::None && IsConnected()) ListRemoteFolder();
    }
  }
  FtpDataFile(product_, keyring_).WriteWinPos(FtpRecord::OptionsPlacement, dialog.GetPosition());
  child_dialog_open_ = false;
}

}  // namespace glx::ftp
