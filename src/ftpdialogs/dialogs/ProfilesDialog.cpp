/*
 * Runs the Remote Profiles dialog. The combo lists the names in the profile file, and choosing one
 * loads it into editor_ and the controls. The tool buttons, combo edits and a click on the label
 * add, save or delete profiles. Values move from the controls through ProfileControls into
 * editor_, then, with the four histories, into the file by SaveProfile. Closing saves the current
 * profile marked selected, which the next ListProfiles picks and unmarks, and stores the width,
 * position and tab page; keyring failures reported by the file raise a note under the pages and a
 * message at closing.
 */
#include "ftpdialogs/dialogs/ProfilesDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/ComboBox.h"
#include "ftp/listing/ServerTypes.h"
#include "ftp/profiles/FtpDataFile.h"
#include "ftp/profiles/SessionPasswords.h"
#include "ftpdialogs/dialogs/FtpFolderDialog.h"
#include "ftpdialogs/dialogs/FtpPlacement.h"
#include "ftpdialogs/window/FtpDialog.h"
#include "ftpdialogs/window/PathHistory.h"
#include "model/system/desktop/Help.h"
#include "platform/MessageHost.h"

namespace glx::ftp {
namespace {

// This is how far the dialog is kept inside the screen's right and bottom edges when it reopens at
// a saved position.
constexpr int kScreenMargin = 200;
constexpr int kMaxHistoryItems = 10;

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// The page that was showing when the dialog last closed, for as long as the
// library stays loaded.
int& RememberedPage() {
  // A function-local static is created at first use and shared by every dialog in the process.
  static int page = 0;
  return page;
}

// Digits only; a signed edit also takes one "-" at its start.
QLineEdit* NumberEdit(QWidget* parent, const char* name, int maxLength, bool withSign = false) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(maxLength);
  // The width leaves room for maxLength digits and two more, plus a fixed allowance for the frame.
  edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance('0') * (maxLength + 2) + 12);
  // The pattern also accepts an empty box, so ParseEditInteger and the editor's defaults must cope
  // with empty text.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(withSign ? "-?[0-9]*" : "[0-9]*"), edit));
  return edit;
}

// Takes back what was just typed or pasted into memo beyond maxBytes of
// UTF-8: the characters before the caret, whole ones only.
void LimitText(QPlainTextEdit* memo, qsizetype maxBytes) {
  const QString text = memo->toPlainText();
  qsizetype over = text.toUtf8().size() - maxBytes;
  if (over <= 0) return;
  QTextCursor cursor = memo->textCursor();
  const int end = cursor.position();
  int start = end;
  // Walks back from the caret one character at a time, with a surrogate pair counted as one so no
  // half character is left. For example, with 1 byte over and "ab" then an é (2 bytes) before the
  // caret, the é alone is removed and over ends at -1.
  while (over > 0 && start > 0) {
    const int step = start >= 2 && text[start - 1].isLowSurrogate() && text[start - 2].isHighSurrogate() ? 2 : 1;
    over -= text.mid(start - step, step).toUtf8().size();
    start -= step;
  }
  cursor.setPosition(start);
  // The removed span runs from start to the old caret, so text after the caret is kept.
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  memo->setTextCursor(cursor);
}

YwComboBox* History(QWidget* parent, const char* name, int reserved) {
  auto* combo = new YwComboBox(parent);
  combo->setObjectName(name);
  combo->WriteReservedNdx(reserved);
  // The same count caps the folder lists when an item is added; see BindHandlers.
  combo->setMaxVisibleItems(kMaxHistoryItems);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return combo;
}

}  // namespace

// The controls are built before ListProfiles fills them. RestorePlacement comes after, because it
// sizes the dialog from the built layout's size hint.
TfrmProfiles::TfrmProfiles(ProfilesDialogInit init, QWidget* parent)
    : QDialog(parent), init_(std::move(init)) {
  setObjectName("frmProfiles");
  setWindowTitle("Remote Profiles");
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  if (parent != nullptr) setWindowIcon(parent->windowIcon());
  BuildControls();
  BindHandlers();
  ListProfiles();
  RestorePlacement();
  btnHelp->setVisible(!init_.helpFile.empty());
}

void TfrmProfiles::BuildControls() {
  auto* root = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  root->addLayout(top);
  lblProfile = new QLabel("Profile:", this);
  lblProfile->setObjectName("lblProfile");
  lblProfile->installEventFilter(this);
  top->addWidget(lblProfile);
  cboProfile = new YwComboBox(this);
  cboProfile->setObjectName("cboProfile");
  // The limit stays one below TProfile::kNameSize, as the notes limit does for kNotesSize.
  cboProfile->SetMaxLength(static_cast<int>(TProfile::kNameSize) - 1);
  cboProfile->WriteReservedNdx(-1);
  top->addWidget(cboProfile, 1);
  auto tool = [&](const char* name, const char* hint, QStyle::StandardPixmap icon) {
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(style()->standardIcon(icon));
    button->setAutoDefault(false);
    top->addWidget(button);
    return button;
  };
  btnNew = tool("btnNew", "New Profile", QStyle::SP_FileIcon);
  btnSave = tool("btnSave", "Save Profile", QStyle::SP_DialogSaveButton);
  btnRemove = tool("btnRemove", "Delete Profile", QStyle::SP_TrashIcon);

  pcProfiles = new QTabWidget(this);
  pcProfiles->setObjectName("pcProfiles");
  pcProfiles->addTab(BuildGeneralPage(), "General");
  pcProfiles->addTab(BuildRemoteHostPage(), "Remote Host");
  pcProfiles->addTab(BuildOnConnectPage(), "On Connect");
  root->addWidget(pcProfiles, 1);

  // The note stays hidden until Report sees a keyring failure. UpdateKeyringNote shows it only
  // while Remember password is ticked.
  lblKeyring = new QLabel(Q(kPasswordNotRememberedText), this);
  lblKeyring->setObjectName("lblKeyring");
  lblKeyring->setWordWrap(true);
  lblKeyring->hide();
  root->addWidget(lblKeyring);

  auto* buttons = new QHBoxLayout;
  root->addLayout(buttons);
  buttons->addStretch();
  btnSelect = new QPushButton("Select", this);
  btnSelect->setObjectName("btnSelect");
  btnSelect->setDefault(true);
  btnCancel = new QPushButton("Cancel", this);
  btnCancel->setObjectName("btnCancel");
  btnHelp = new QPushButton("Help", this);
  btnHelp->setObjectName("btnHelp");
  for (QPushButton* b : {btnSelect, btnCancel, btnHelp}) buttons->addWidget(b);
}

QWidget* TfrmProfiles::BuildGeneralPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  ebxRemoteAddress = new QLineEdit(page);
  ebxRemoteAddress->setObjectName("ebxRemoteAddress");
  ebxRemoteAddress->setMaxLength(127);
  ebxUserId = new QLineEdit(page);
  ebxUserId->setObjectName("ebxUserId");
  ebxUserId->setMaxLength(31);
  ebxPassword = new QLineEdit(page);
  ebxPassword->setObjectName("ebxPassword");
  ebxPassword->setMaxLength(31);
  ebxPassword->setEchoMode(QLineEdit::Password);
  ckbRemPassword = new QCheckBox("Remember password", page);
  ckbRemPassword->setObjectName("ckbRemPassword");
  ckbAnonymous = new QCheckBox("Anonymous", page);
  ckbAnonymous->setObjectName("ckbAnonymous");
  memo = new QPlainTextEdit(page);
  memo->setObjectName("memo");
  form->addRow("Address:", ebxRemoteAddress);
  form->addRow("User ID:", ebxUserId);
  form->addRow("Password:", ebxPassword);
  auto* checks = new QHBoxLayout;
  checks->addWidget(ckbRemPassword);
  checks->addWidget(ckbAnonymous);
  checks->addStretch();
  form->addRow(QString(), checks);
  form->addRow("Notes:", memo);
  return page;
}

QWidget* TfrmProfiles::BuildRemoteHostPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  cboServer = new QComboBox(page);
  cboServer->setObjectName("cboServer");
  for (const ServerTypeInfo& type : ServerTypes())
    cboServer->addItem(QString::fromUtf8(type.Label.data(), static_cast<int>(type.Label.size())));
  ebxPort = NumberEdit(page, "ebxPort", 7);
  // These start with the values Show uses for an empty port and a zero idle time.
  ebxPort->setText(ProfileEditor::kDefaultPort);
  // Only the hours box takes a sign. The minutes take the hours' sign in OffsetMinutes, which lets
  // "-0" carry an offset of under an hour west.
  ebxOffsetHrs = NumberEdit(page, "ebxOffsetHrs", 3, true);
  ebxOffsetMin = NumberEdit(page, "ebxOffsetMin", 2);
  ebxMaxIdleTime = NumberEdit(page, "ebxMaxIdleTime", 4);
  ebxMaxIdleTime->setText("0");
  auto* offset = new QHBoxLayout;
  offset->addWidget(ebxOffsetHrs);
  offset->addWidget(new QLabel("Hours", page));
  offset->addWidget(ebxOffsetMin);
  offset->addWidget(new QLabel("Minutes", page));
  offset->addStretch();
  form->addRow("Remote server type:", cboServer);
  form->addRow("Port:", ebxPort);
  form->addRow("Time offset:", offset);
  form->addRow("Maximum idle time:", ebxMaxIdleTime);
  return page;
}

QWidget* TfrmProfiles::BuildOnConnectPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  cbxLocalFolders = History(page, "cbxLocalFolders", -1);
  cbxRemoteFolders = History(page, "cbxRemoteFolders", -1);
  // New folder entries go to the top. Trimming from the bottom in BindHandlers therefore keeps the
  // new entry, and index 0 is that entry.
  for (YwComboBox* folders : {cbxLocalFolders, cbxRemoteFolders}) folders->WriteAddAtTop(true);
  cbxLocalFilter = History(page, "cbxLocalFilter", 0);
  cbxRemoteFilter = History(page, "cbxRemoteFilter", 0);
  for (YwComboBox* filter : {cbxLocalFilter, cbxRemoteFilter}) filter->SetMaxLength(127);
  auto* btnLocalFolder = new QToolButton(page);
  btnLocalFolder->setObjectName("btnLocalFolder");
  btnLocalFolder->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  connect(btnLocalFolder, &QToolButton::clicked, this, [this] { btnLocalFolderClick(); });
  grid->addWidget(new QLabel("Local folder:", page), 0, 0);
  grid->addWidget(cbxLocalFolders, 0, 1);
  grid->addWidget(btnLocalFolder, 0, 2);
  grid->addWidget(new QLabel("Remote folder:", page), 1, 0);
  grid->addWidget(cbxRemoteFolders, 1, 1);
  grid->addWidget(new QLabel("Local filter:", page), 2, 0);
  grid->addWidget(cbxLocalFilter, 2, 1);
  grid->addWidget(new QLabel("Remote filter:", page), 3, 0);
  grid->addWidget(cbxRemoteFilter, 3, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(4, 1);
  return page;
}

// The combo's addItem and delItem signals carry the added or removed name, while beginEdit and
// endEdit only refresh the button states.
void TfrmProfiles::BindHandlers() {
  connect(cboProfile, &QComboBox::activated, this, [this] { cboProfileChange(); });
  connect(cboProfile, &YwComboBox::addItem, this, [this](const QString& t) { cboProfileAddItem(t); });
  connect(cboProfile, &YwComboBox::delItem, this, [this](const QString& t) { cboProfileDelItem(t); });
  connect(cboProfile, &YwComboBox::duplicate, this, [this](const QString& name) {
    ShowMessageBox(nullptr, "Profile \"" + S(name) + "\" already exists.", init_.product,
                   MsgBox::kIconInformation);
  });
  connect(cboProfile, &YwComboBox::beginEdit, this, [this] { UpdateControls(); });
  connect(cboProfile, &YwComboBox::endEdit, this, [this] { UpdateControls(); });
  connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
  connect(btnSave, &QPushButton::clicked, this, [this] { SaveProfile(false); });
  connect(btnRemove, &QPushButton::clicked, this, [this] { DeleteProfile(S(cboProfile->currentText())); });
  connect(ckbAnonymous, &QCheckBox::clicked, this, [this] { ckbAnonymousClick(); });
  connect(ckbRemPassword, &QCheckBox::toggled, this, [this] { UpdateKeyringNote(); });
  connect(memo, &QPlainTextEdit::textChanged, this,
          [this] { LimitText(memo, static_cast<qsizetype>(TProfile::kNotesSize) - 1); });
  connect(btnSelect, &QPushButton::clicked, this, [this] { done(1); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { done(2); });
  connect(btnHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(nullptr, init_.helpTopic); });

  for (YwComboBox* folders : {cbxLocalFolders, cbxRemoteFolders}) {
    // After an add the list may exceed kMaxHistoryItems. The extra bottom entries are removed and
    // the top one is shown.
    connect(folders, &YwComboBox::addItem, this, [folders] {
      while (folders->count() > kMaxHistoryItems) folders->removeItem(folders->count() - 1);
      folders->setCurrentIndex(0);
    });
  }
  // A duplicate local folder is not added again. The editor closes, and the existing entry,
  // matched case-insensitively, becomes current with its full text as the tooltip.
  connect(cbxLocalFolders, &YwComboBox::duplicate, this, [this](const QString& text) {
    cbxLocalFolders->HideEditor();
    cbxLocalFolders->setCurrentIndex(cbxLocalFolders->findText(text, Qt::MatchFixedString));
    cbxLocalFolders->setToolTip(cbxLocalFolders->currentText());
  });
  // The tooltip shows the whole chosen text, which a narrow combo may cut off.
  for (YwComboBox* history : {cbxLocalFolders, cbxRemoteFolders, cbxLocalFilter, cbxRemoteFilter})
    connect(history, &QComboBox::activated, this,
            [history] { history->setToolTip(history->currentText()); });
}

void TfrmProfiles::RestorePlacement() {
  setMinimumWidth(kMinWidth);
  // Only the width follows the user.
  setFixedHeight(std::max(kMinHeight, sizeHint().height()));
  FtpDataFile file(init_.product, nullptr);
  TWinPos pos;
  if (file.ReadWinPos(FtpRecord::ProfilesPlacement, pos)) {
    // A saved width below kMinWidth is raised to it; the saved height is not used.
    resize(std::max(pos.Width, kMinWidth), height());
    // Left and top are held at least kScreenMargin pixels inside the primary screen's right and
    // bottom edges.
    move(KeepOnScreen(pos.Left, pos.Top, kScreenMargin));
    return;
  }
  resize(kMinWidth, height());
  // With no saved record, the dialog opens centred on the primary screen at the minimum width.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
}

// The setup runs only on the first show, so later shows keep the user's page and focus. A focus
// target set before showing opens the General page, which holds all three target boxes. Otherwise
// the page from the last close comes back, or the first page when that index is out of range.
void TfrmProfiles::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_) return;
  shown_ = true;
  QLineEdit* target = nullptr;
  switch (focus_target_) {
    case ProfileFocus::Address: target = ebxRemoteAddress; break;
    case ProfileFocus::UserId: target = ebxUserId; break;
    case ProfileFocus::Password: target = ebxPassword; break;
    case ProfileFocus::None: break;
  }
  if (target != nullptr) {
    pcProfiles->setCurrentIndex(0);
    target->setFocus();
    return;
  }
  const int page = RememberedPage();
  pcProfiles->setCurrentIndex(page >= 0 && page < pcProfiles->count() ? page : 0);
}

// A mouse release on the Profile label deletes the current profile after DeleteProfile's
// confirmation; the event is still passed on.
bool TfrmProfiles::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblProfile && event->type() == QEvent::MouseButtonRelease)
    DeleteProfile(S(cboProfile->currentText()));
  return QDialog::eventFilter(watched, event);
}

// Names not in the list are ignored. Otherwise the profile loads at once, because activated is
// emitted only for user choices, not for setCurrentIndex.
void TfrmProfiles::SelectProfile(const std::string& name) {
  const int index = cboProfile->findText(Q(name));
  if (index < 0) return;
  cboProfile->setCurrentIndex(index);
  cboProfileChange();
}

void TfrmProfiles::SetFocusTarget(ProfileFocus target) { focus_target_ = target; }

std::string TfrmProfiles::ProfileName() const { return S(cboProfile->currentText()); }

// Lists the names sorted case-insensitively and picks the one marked selected. That mark is
// cleared in the file, so only the next close sets it again; with several marked, the last in
// sorted order wins. filling_ keeps cboProfileChange from loading during the refill, and one
// profile is loaded at the end: the first one when none was marked.
void TfrmProfiles::ListProfiles() {
  filling_ = true;
  cboProfile->clear();
  std::string last;
  {
    FtpDataFile file(init_.product, init_.keyring);
    std::vector<ProfileListing> listing = file.ListProfiles();
    std::sort(listing.begin(), listing.end(), [](const ProfileListing& a, const ProfileListing& b) {
      return QString::compare(Q(a.Name), Q(b.Name), Qt::CaseInsensitive) < 0;
    });
    for (const ProfileListing& entry : listing) {
      cboProfile->insertItem(cboProfile->count(), Q(entry.Name));
      if (!entry.Selected) continue;
      last = entry.Name;
      TProfile profile(entry.Name);
      if (file.ReadProfile(profile)) {
        profile.Selected = false;
        file.WriteProfile(profile);
      }
    }
    // Report runs while the file object still exists, so the error and keyring state it reads
    // belong to this listing.
    Report(file);
  }
  filling_ = false;
  // With no profiles nothing loads, and the controls keep their initial values.
  if (cboProfile->count() == 0) return;
  cboProfile->setCurrentIndex(std::max(cboProfile->findText(Q(last)), 0));
  cboProfileChange();
}

void TfrmProfiles::cboProfileChange() {
  // Nothing loads while ListProfiles or SortProfiles has filling_ set.
  if (filling_) return;
  loaded_index_ = cboProfile->currentIndex();
  LoadProfile(S(cboProfile->currentText()));
}

void TfrmProfiles::LoadProfile(const std::string& name) {
  TProfile& profile = editor_.Profile();
  // Reset replaces the previous profile first, so an empty name, as from New, shows a fresh
  // profile without reading the file.
  profile.Reset(name);
  if (!name.empty()) {
    FtpDataFile file(init_.product, init_.keyring);
    file.ReadProfile(profile);
    Report(file);
  }
  // The controls are filled first, then the four history lists, then the button states, which
  // depend on the Anonymous box just set.
  ShowControls(editor_.Show());
  FillPathCombo(cbxLocalFolders, profile.LocalFolders, true);
  FillPathCombo(cbxRemoteFolders, profile.RemoteFolders, false);
  FillFilterCombo(cbxLocalFilter, profile.LocalFilters);
  FillFilterCombo(cbxRemoteFilter, profile.RemoteFilters);
  UpdateControls();
}

ProfileControls TfrmProfiles::Controls() const {
  ProfileControls c;
  c.Address = S(ebxRemoteAddress->text());
  c.UserId = S(ebxUserId->text());
  c.Password = S(ebxPassword->text());
  c.Anonymous = ckbAnonymous->isChecked();
  c.RememberPassword = ckbRemPassword->isChecked();
  c.Notes = S(memo->toPlainText());
  c.ServerIndex = cboServer->currentIndex();
  c.Port = S(ebxPort->text());
  c.OffsetHours = S(ebxOffsetHrs->text());
  c.OffsetMinutes = S(ebxOffsetMin->text());
  c.MaxIdleTime = S(ebxMaxIdleTime->text());
  return c;
}

void TfrmProfiles::ShowControls(const ProfileControls& c) {
  ebxRemoteAddress->setText(Q(c.Address));
  ebxUserId->setText(Q(c.UserId));
  ebxPassword->setText(Q(c.Password));
  ckbAnonymous->setChecked(c.Anonymous);
  ckbRemPassword->setChecked(c.RememberPassword);
  memo->setPlainText(Q(c.Notes));
  cboServer->setCurrentIndex(c.ServerIndex);
  ebxPort->setText(Q(c.Port));
  ebxOffsetHrs->setText(Q(c.OffsetHours));
  ebxOffsetMin->setText(Q(c.OffsetMinutes));
  ebxMaxIdleTime->setText(Q(c.MaxIdleTime));
}

// The profile changes in memory only here; SaveProfile writes it.
void TfrmProfiles::StoreControls(bool selected) {
  editor_.Store(Controls(), selected);
  TProfile& profile = editor_.Profile();
  SavePathHistory(cbxLocalFolders, profile.LocalFolders);
  SaveFilterHistory(cbxLocalFilter, profile.LocalFilters);
  SavePathHistory(cbxRemoteFolders, profile.RemoteFolders);
  SaveFilterHistory(cbxRemoteFilter, profile.RemoteFilters);
}

void TfrmProfiles::SaveProfile(bool selected) {
  // The shown values are read now because Store drops the typed password when Remember password is
  // off, and the steps below still need it.
  const ProfileControls shown = Controls();
  StoreControls(selected);
  TProfile& profile = editor_.Profile();
  // An unnamed profile, as shown after New, is neither kept for this run nor written.
  if (profile.GetName().empty()) return;
  // What was typed serves this run's logins, remembered or not. With
  // "Remember password" set the profile holds both logins' passwords as
  // shown and typed (an empty box forgets); without it only the box's,
  // which never shows a password that is not remembered, so an empty box
  // leaves the one typed earlier.
  SessionPasswords& typed = SessionPasswords::OfThisRun();
  if (shown.RememberPassword) {
    typed.Keep(profile.GetName(), false, profile.Password);
    typed.Keep(profile.GetName(), true, profile.AnonymousPassword);
  } else if (!shown.Password.empty()) {
    typed.Keep(profile.GetName(), shown.Anonymous, shown.Password);
  }
  FtpDataFile file(init_.product, init_.keyring);
  // An existing name is overwritten; a new one is added.
  if (file.ProfileExists(profile.GetName()))
    file.WriteProfile(profile);
  else
    file.AddProfile(profile);
  // A remembered password that was written without a keyring failure hides the note again. Report
  // below then leaves it hidden.
  if (shown.RememberPassword && !shown.Password.empty() && !file.PasswordNotRemembered()) {
    keyring_failed_ = false;
    UpdateKeyringNote();
  }
  Report(file);
}

// Shows the file's error, if any. On a keyring failure it sets password_not_kept_ for the message
// at closing and keyring_failed_ for the note.
void TfrmProfiles::Report(const FtpDataFile& file) {
  if (!file.GetError().empty())
    ShowMessageBox(nullptr, file.GetError(), init_.product, MsgBox::kIconStop);
  if (file.PasswordNotRemembered()) {
    password_not_kept_ = true;
    keyring_failed_ = true;
    UpdateKeyringNote();
  }
}

// The note stays with the wish: the box stays ticked, and every save tries
// the keyring again.
void TfrmProfiles::UpdateKeyringNote() { lblKeyring->setVisible(keyring_failed_ && ckbRemPassword->isChecked()); }

// Empty names are ignored. After Yes, the profile is removed from the file and from this run's
// typed passwords, the combo is left with no current item, the login boxes are emptied, and the
// buttons are refreshed.
void TfrmProfiles::DeleteProfile(const std::string& name) {
  if (name.empty()) return;
  if (ShowMessageBox(nullptr, "Remove this host profile?", init_.product,
                     MsgBox::kYesNo | MsgBox::kIconQuestion) != MsgBox::kIdYes) {
    // An entry the list already dropped comes back.
    if (cboProfile->findText(Q(name)) < 0) {
      cboProfile->insertItem(cboProfile->count(), Q(name));
      // SortProfiles puts the name back in order as the current item, and cboProfileChange reloads
      // it from the file.
      SortProfiles(Q(name));
      cboProfileChange();
    }
    return;
  }
  {
    FtpDataFile file(init_.product, init_.keyring);
    file.DeleteProfile(name);
    Report(file);
  }
  SessionPasswords::OfThisRun().Forget(name);
  // The entry may already be gone from the list, so it is removed only when found.
  const int index = cboProfile->findText(Q(name));
  if (index >= 0) cboProfile->removeItem(index);
  cboProfile->setCurrentIndex(-1);
  loaded_index_ = -1;
  ebxRemoteAddress->clear();
  ebxUserId->clear();
  ebxPassword->clear();
  ckbRemPassword->setChecked(false);
  UpdateControls();
}

// Shows a fresh unnamed profile with nothing selected, then opens the combo's editor for a name. A
// name added there reaches cboProfileAddItem.
void TfrmProfiles::btnNewClick() {
  cboProfile->setCurrentIndex(-1);
  loaded_index_ = -1;
  LoadProfile({});
  cboProfile->BeginEdit();
}

void TfrmProfiles::SortProfiles(const QString& current) {
  QStringList names;
  for (int i = 0; i < cboProfile->count(); ++i) names << cboProfile->itemText(i);
  names.sort(Qt::CaseInsensitive);
  // filling_ is set during the rebuild, as in ListProfiles.
  filling_ = true;
  cboProfile->clear();
  cboProfile->addItems(names);
  cboProfile->setCurrentIndex(cboProfile->findText(current));
  filling_ = false;
}

// The new name takes the values now shown: the profile is reset to that name, then SaveProfile
// stores the controls into it and adds it to the file.
void TfrmProfiles::cboProfileAddItem(const QString& name) {
  SortProfiles(name);
  loaded_index_ = cboProfile->currentIndex();
  editor_.Profile().Reset(S(name));
  SaveProfile(false);
  UpdateControls();
}

void TfrmProfiles::cboProfileDelItem(const QString& name) { DeleteProfile(S(name)); }

// clicked arrives after the box has changed, so Controls() carries the new Anonymous state that
// ToggleAnonymous expects.
void TfrmProfiles::ckbAnonymousClick() {
  ShowControls(editor_.ToggleAnonymous(Controls()));
  UpdateControls();
}

void TfrmProfiles::btnLocalFolderClick() {
  std::string path = S(cbxLocalFolders->currentText());
  // A cancelled chooser leaves the list as it was; a chosen path goes to InsertPath.
  if (!BrowseLocalFolder(this, init_.product, init_.helpFile, path)) return;
  InsertPath(cbxLocalFolders, path, 0, true);
}

void TfrmProfiles::UpdateControls() {
  const bool editing = cboProfile->Editing();
  // While the combo's editor is open, Save, Delete and Select stay disabled, and so does New.
  const bool named = !cboProfile->currentText().isEmpty() && !editing;
  btnNew->setEnabled(!editing);
  for (QPushButton* b : {btnSave, btnRemove, btnSelect}) b->setEnabled(named);
  const bool anonymous = ckbAnonymous->isChecked();
  ebxUserId->setEnabled(!anonymous);
  // The anonymous password shows in clear text, while the normal one is masked.
  ebxPassword->setEchoMode(anonymous ? QLineEdit::Normal : QLineEdit::Password);
}

// HideEditor runs first, then the current profile is saved marked selected, so the next
// ListProfiles opens it. password_not_kept_ is cleared beforehand so that only a keyring failure
// during this save brings up the message. Width, left and top go to the profile file; the height
// is fixed, so it is not saved. The page index is kept for the next dialog in this run.
void TfrmProfiles::done(int result) {
  cboProfile->HideEditor();
  password_not_kept_ = false;
  if (cboProfile->currentIndex() >= 0) SaveProfile(true);
  // The note under the pages goes with the dialog.
  if (password_not_kept_)
    ShowMessageBox(nullptr, kPasswordNotRememberedText, init_.product, MsgBox::kIconInformation);
  FtpDataFile file(init_.product, nullptr);
  TWinPos pos;
  pos.Left = x();
  pos.Top = y();
  pos.Width = width();
  file.WriteWinPos(FtpRecord::ProfilesPlacement, pos);
  RememberedPage() = pcProfiles->currentIndex();
  QDialog::done(result);
}

}  // namespace glx::ftp
