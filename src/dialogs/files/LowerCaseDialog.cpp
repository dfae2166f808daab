/*
 * Asks for a folder and lowers the case of the names in it once, optionally through its
 * sub-folders. OnSet checks that the typed folder exists and asks a yes/no question chosen by the
 * Recursive box. On Yes, LowerCaseFolder disables both buttons, records the run and renames, then
 * re-enables Cancel as Done with the close result set to OK. reject closes with close_result_, so
 * Escape, the close box and Done all share it.
 */
#include "dialogs/files/LowerCaseDialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "dialogs/NamedButton.h"
#include "dialogs/folders/SelectFolder.h"
#include "gui/services/WindowHandle.h"
#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include "model/settings/ConfigRecords.h"
#include "model/system/files/FileRenames.h"
#include "model/system/files/UserFolders.h"

namespace glx {

namespace {
const PlacementSpec kCasePlacement{cfg::kLowerCasePos, PlacementFields::PositionAndWidth,
                                   PlacementFields::PositionAndWidth, SettingsFailure::Silent};


// An empty path never counts as a folder.
bool IsFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }
}  // namespace

TdlgCase::TdlgCase(QWidget* parent)
    : GDialog(parent, kCasePlacement, kHelpContext),
      ebxPath_(new QLineEdit),
      ckbRecurse_(new QCheckBox(QStringLiteral("Recursive"))),
      btnSet_(NamedButton("btnSet", "Set To Lower Case")),
      btnCancel_(NamedButton("btnCancel", "Cancel")) {
  setWindowTitle(QStringLiteral("Set To Lower Case"));
  ebxPath_->setObjectName(QStringLiteral("ebxPath"));
  ckbRecurse_->setObjectName(QStringLiteral("ckbRecurse"));
  auto* label = new QLabel(QStringLiteral("Set folder names and filenames in source folder to lower case"));
  label->setObjectName(QStringLiteral("lblCase"));
  auto* select = new QToolButton;
  select->setObjectName(QStringLiteral("btnSelFolder"));
  select->setText(QStringLiteral("..."));
  auto* help = NamedButton("btnHelp", "Help");
  btnCancel_->setDefault(true);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->addWidget(label, 0, 0, 1, 2);
  grid->addWidget(ebxPath_, 1, 0);
  grid->addWidget(select, 1, 1);
  auto* row = new QHBoxLayout;
  row->addWidget(ckbRecurse_);
  row->addStretch();
  row->addWidget(btnSet_);
  row->addWidget(btnCancel_);
  row->addWidget(help);
  grid->addLayout(row, 2, 0, 1, 2);
  setMinimumWidth(kMinimumWidth);
  grid->setSizeConstraint(QLayout::SetDefaultConstraint);
  resize(kMinimumWidth, 143);
  // The height is fixed to the layout's hint; only the width stays resizable, down to
  // kMinimumWidth.
  setFixedHeight(sizeHint().height());

  connect(btnSet_, &QPushButton::clicked, this, &TdlgCase::OnSet);
  connect(btnCancel_, &QPushButton::clicked, this, &TdlgCase::reject);
  connect(help, &QPushButton::clicked, this, &GDialog::ShowContextHelp);
  connect(select, &QToolButton::clicked, this, &TdlgCase::btnSelFolderClick);
}

void TdlgCase::SetPath(const QString& path) {
  ebxPath_->setText(path);
  ebxPath_->setCursorPosition(0);
}

void TdlgCase::FillControls() { btnCancel_->setFocus(); }

// Moving the caret to 0 scrolls the field to the start of the text, and moving it back scrolls
// only as far as the caret needs, so a long path shows its beginning after a resize.
void TdlgCase::ShowPathStart() {
  const int caret = ebxPath_->cursorPosition();
  ebxPath_->setCursorPosition(0);
  ebxPath_->setCursorPosition(caret);
}

void TdlgCase::resizeEvent(QResizeEvent* event) {
  GDialog::resizeEvent(event);
  ShowPathStart();
}

void TdlgCase::OnSet() {
  const QString folder = ebxPath_->text().trimmed();
  if (!IsFolder(folder)) {
    CMessage(MsgBox::kOk | MsgBox::kIconExclamation)
        .ShowWith(ToWindowHandle(this), msg::kFolderNotFound, folder.toStdString());
    ebxPath_->setFocus();
    return;
  }
  const MessageNumber question =
      ckbRecurse_->isChecked() ? msg::kLowerCaseConfirmRecursive : msg::kLowerCaseConfirm;
  // On anything but Yes, the dialog stays as it was and can still run.
  if (CMessage(MsgBox::kYesNo | MsgBox::kIconQuestion).Show(ToWindowHandle(this), question) == MsgBox::kIdYes)
    LowerCaseFolder(folder);
}

void TdlgCase::LowerCaseFolder(const QString& folder) {
  // Set is never re-enabled, so one dialog makes at most one run; even an empty folder turns
  // Cancel into Done with the OK result, just without recording a run.
  btnSet_->setEnabled(false);
  btnCancel_->setEnabled(false);
  if (!folder.isEmpty()) {
    run_ = Run{folder.toStdString(), ckbRecurse_->isChecked()};
    LowerCaseNames(run_->Folder, run_->Recurse, true);
  }
  btnCancel_->setEnabled(true);
  btnCancel_->setText(QStringLiteral("Done"));
  close_result_ = kResultOk;
}

void TdlgCase::reject() { done(close_result_); }

// The field's folder, or the documents folder when the field does not hold one, starts the
// selection; on a true return, start as it stands after the call becomes the path.
void TdlgCase::btnSelFolderClick() {
  QString start = ebxPath_->text().trimmed();
  if (!IsFolder(start)) start = QString::fromStdString(GetMyDocumentsFolder());
  if (SelectFolder(this, QString(), start, false)) SetPath(start);
}

}  // namespace glx
