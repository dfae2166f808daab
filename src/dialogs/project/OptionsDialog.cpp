/*
 * Runs the options dialog. The constructor lays out three folder rows, the build sound list and
 * the switches. FillControls copies the folders and the startup check from the caller's
 * TOptionsState and reads the other switches from the settings file. OK validates the project and
 * background image folders, writes the edits into the state, offers each changed folder's move in
 * turn, then stores the switches. Moves are checked by CheckFolderMove and done by
 * MoveFolderContents, and FollowMovedProjects re-points recent projects afterwards.
 */
#include "dialogs/project/OptionsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cerrno>

#include "dialogs/NamedButton.h"
#include "dialogs/folders/SelectFolder.h"
#include "gui/services/Beep.h"
#include "gui/services/WindowHandle.h"
#include "model/kdf/KdfException.h"
#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include "model/settings/Config.h"
#include "model/settings/ConfigRecords.h"
#include "model/system/files/FileExists.h"
#include "model/system/files/FolderMove.h"
#include "model/system/files/FolderValidation.h"
#include "model/system/files/PathText.h"
#include "model/system/files/UserFolders.h"
#include "platform/Format.h"
#include "platform/StringTable.h"
#include "platform/io/SystemError.h"

namespace glx {
namespace {

const PlacementSpec kOptionsPlacement{cfg::kOptionsPos, PlacementFields::Position, PlacementFields::Position,
                                      SettingsFailure::Report};
constexpr int32_t kMoveQuestion = 614;

// Shared by the fill path and the OK path: both catch CKdfException from the settings file and
// show this stop box.
void ReportSettingsFailure(QWidget* owner) {
  CMessage(MsgBox::kOk | MsgBox::kIconStop).Show(ToWindowHandle(owner), msg::kSettingsFileFailed);
}

// Why a move was refused, for the user; empty where nothing needs saying.
std::string RefusalText(FolderMoveRefusal refusal, const std::string& from, const std::string& to) {
  // SameFolder, NoDestination and None give an empty text, and OfferMove then gives up without a
  // message.
  switch (refusal) {
    case FolderMoveRefusal::NoSource:
      return "There is no previous folder, so no files were moved to\n\n" + to;
    case FolderMoveRefusal::Nested:
      return "No files were moved: one of these folders lies inside the other.\n\n" + from + "\n\n" + to;
    case FolderMoveRefusal::HoldsProject:
      return "No files were moved: the open project lies in\n\n" + from;
    case FolderMoveRefusal::SameFolder:
    case FolderMoveRefusal::NoDestination:
    case FolderMoveRefusal::None:
      break;
  }
  return {};
}

// How many of the entries a move left behind its message names one by one.
constexpr size_t kNamedFailures = 20;

// The entries a move left in the old folder, each with its cause, for one
// message: paths inside the old folder are given from there.
std::string FailuresText(const std::vector<FolderMoveFailure>& failures, const std::string& from) {
  // inside is the old folder followed by "/". A failure path that starts with it is shown from
  // below the folder, for example "a/b.jpg"; any other path is shown whole.
  const std::string inside = RemoveTrailingBackslash(from) + "/";
  std::string text = "These files and folders could not be moved and are still in\n\n" + from + "\n";
  for (size_t i = 0; i < failures.size() && i < kNamedFailures; ++i) {
    const FolderMoveFailure& failure = failures[i];
    const std::string shown =
        failure.path.starts_with(inside) ? failure.path.substr(inside.size()) : failure.path;
    // EEXIST means an entry of that name already sits in the new folder. Every other error number
    // is shown as the system's text for it.
    const std::string cause =
        failure.error == EEXIST ? "the new folder already holds that name" : FormatSystemError(failure.error);
    text += "\n" + shown + ": " + cause;
  }
  // With 25 failures, the first 20 are named and the text ends "and 5 more.".
  if (failures.size() > kNamedFailures)
    text += "\n\nand " + std::to_string(failures.size() - kNamedFailures) + " more.";
  return text;
}

}  // namespace

int TdlgOptions::SoundIndex(int32_t stored) {
  // This is a linear search by stored value: 48 gives index 3, "Exclamation", and 7 matches
  // nothing, so it gives 0.
  for (int i = 0; i < static_cast<int>(std::size(kSounds)); ++i)
    if (kSounds[i].stored == stored) return i;
  return 0;
}

TdlgOptions::TdlgOptions(TOptionsState& state, QWidget* parent)
    : GDialog(parent, kOptionsPlacement, kHelpContext),
      state_(state),
      cbxDoneSound_(new QComboBox),
      cbxLoadMru_(NamedCheckBox("cbxLoadMru", "Open most recent at startup")),
      cbxPurge_(NamedCheckBox("cbxPurge", "Clean exhibit folder before build")),
      cbxAutoSave_(NamedCheckBox("cbxAutoSave", "Save project before build")),
      ckbGlimmeraxLink_(NamedCheckBox("ckbGlimmeraxLink", "Show Glimmerax link in footer of first page")),
      cbxEditWinOnTop_(NamedCheckBox("cbxEditWinOnTop", "Edit window always on top")) {
  setWindowTitle(QStringLiteral("Options"));
  cbxAutoSave_->setToolTip(QStringLiteral("Automatically save project before building"));
  cbxDoneSound_->setObjectName(QStringLiteral("cbxDoneSound"));
  for (const Sound& sound : kSounds) cbxDoneSound_->addItem(QString::fromLatin1(sound.item));

  auto* group = new QGroupBox;
  group->setObjectName(QStringLiteral("gbFolders"));
  auto* grid = new QGridLayout(group);
  // Each FolderRow takes two grid rows, the caption and then the edit with its button, hence rows
  // 0, 2 and 4. The sound row at 6 and the switches at 7 follow them.
  ebxProjectFolder_ = FolderRow("ebxProjectFolder", "btnProjectFolder", "Project folder", "Projects Folder", *grid, 0);
  ebxBkImageFolder_ = FolderRow("ebxBkImageFolder", "btnBkImageFolder", "Background image folder",
                                "Background Images Folder", *grid, 2);
  ebxAudioFolder_ = FolderRow("ebxAudioFolder", "btnAudioFolder", "Audio file folder", "Audio Files Folder", *grid, 4);
  auto* soundLabel = new QLabel(QStringLiteral("Build done sound"));
  soundLabel->setBuddy(cbxDoneSound_);
  auto* soundRow = new QHBoxLayout;
  soundRow->addWidget(soundLabel);
  soundRow->addWidget(cbxDoneSound_);
  soundRow->addStretch();
  grid->addLayout(soundRow, 6, 0, 1, 2);
  auto* switches = new QGridLayout;
  switches->addWidget(cbxLoadMru_, 0, 0);
  switches->addWidget(cbxEditWinOnTop_, 0, 1);
  switches->addWidget(cbxPurge_, 1, 0);
  switches->addWidget(cbxAutoSave_, 1, 1);
  switches->addWidget(ckbGlimmeraxLink_, 2, 0, 1, 2);
  grid->addLayout(switches, 7, 0, 1, 2);

  const ClosingButtons buttons = OkCancelHelpRow("bntOk");
  bntOk_ = buttons.ok;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons.row);
  setMinimumWidth(kMinimumWidth);
  // The height is fixed and the width only has a minimum, so the dialog can grow sideways only.
  setFixedHeight(kHeight);
  resize(kMinimumWidth, kHeight);

  connect(buttons.ok, &QPushButton::clicked, this, &TdlgOptions::bntOkClick);
  connect(buttons.cancel, &QPushButton::clicked, this, &TdlgOptions::reject);
  connect(buttons.help, &QPushButton::clicked, this, &GDialog::ShowContextHelp);
  // activated fires only on the user's choice, not on setCurrentIndex in FillFromSettings, so
  // filling the controls plays no sound.
  connect(cbxDoneSound_, &QComboBox::activated, this, &TdlgOptions::cbxDoneSoundChange);
}

QLineEdit* TdlgOptions::FolderRow(const char* editName, const char* buttonName, const char* caption,
                                  const char* chooserCaption, QGridLayout& grid, int row) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::fromLatin1(editName));
  auto* label = new QLabel(QString::fromLatin1(caption));
  label->setBuddy(edit);
  auto* button = new QToolButton;
  button->setObjectName(QString::fromLatin1(buttonName));
  button->setText(QStringLiteral("..."));
  button->setToolTip(QString::fromLatin1(chooserCaption));
  grid.addWidget(label, row, 0, 1, 2);
  grid.addWidget(edit, row + 1, 0);
  grid.addWidget(button, row + 1, 1);
  const QString title = QString::fromLatin1(chooserCaption);
  // Each "..." button opens the chooser for its own edit, with the button's tool tip text as the
  // chooser's caption.
  connect(button, &QToolButton::clicked, this, [this, edit, title] { ChooseFolder(*edit, title); });
  return edit;
}

void TdlgOptions::FillControls() {
  ebxProjectFolder_->setText(state_.ProjectsFolder);
  ebxBkImageFolder_->setText(state_.BackgroundImagesFolder);
  ebxAudioFolder_->setText(state_.BackgroundSoundsFolder);
  cbxLoadMru_->setChecked(state_.ReopenAtStartup);
  // The folders and the startup check come from the state first, so they show even if reading the
  // settings file throws. Controls not yet reached when it throws keep whatever they held.
  try {
    FillFromSettings();
  } catch (const CKdfException&) {
    ReportSettingsFailure(this);
  }
}

void TdlgOptions::FillFromSettings() {
  CConfig config;
  cbxPurge_->setChecked(config.GetBool(cfg::kPurgeBeforeBuild, false));
  cbxAutoSave_->setChecked(config.GetBool(cfg::kSaveBeforeBuild, true));
  cbxEditWinOnTop_->setChecked(config.GetBool(cfg::kEditorOnTop, false));
  // This starts at 0, so if the read leaves it unchanged, SoundIndex selects "Default Beep" (index
  // 1), not "No Sound".
  int32_t sound = 0;
  config.GetBuildSound(sound);
  cbxDoneSound_->setCurrentIndex(SoundIndex(sound));
  ckbGlimmeraxLink_->setChecked(config.GetBool(cfg::kProductLink, true));
}

void TdlgOptions::cbxDoneSoundChange(int index) {
  // Plays the chosen entry's stored beep type so the user hears it; an index of -1, when no entry
  // is chosen, is skipped.
  if (index >= 0 && index < static_cast<int>(std::size(kSounds))) MessageBeep(kSounds[index].stored);
}

void TdlgOptions::ChooseFolder(QLineEdit& edit, const QString& caption) {
  QString folder = edit.text();
  // An empty text, or one that is not an existing directory, starts the chooser in the documents
  // folder instead.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QString::fromStdString(GetMyDocumentsFolder());
  // The folder chooser opens without the preview, and the edit changes only when the user chose a
  // folder.
  if (SelectFolder(this, caption, folder, false)) edit.setText(folder);
}

bool TdlgOptions::ValidateFolders() {
  error_control_ = nullptr;
  const WindowHandle owner = ToWindowHandle(this);
  // The checks stop at the first folder that fails, and the audio folder is not checked here.
  // error_control_ keeps the edit that failed so bntOkClick can put the focus on it.
  if (!ValidateOptionFolder(owner, ebxProjectFolder_->text().toStdString(), OptionFolder::Projects))
    error_control_ = ebxProjectFolder_;
  else if (!ValidateOptionFolder(owner, ebxBkImageFolder_->text().toStdString(), OptionFolder::BackgroundImages))
    error_control_ = ebxBkImageFolder_;
  return error_control_ == nullptr;
}

void TdlgOptions::OfferMove(const QString& previous, const QString& chosen) {
  // This is a plain text comparison, so two spellings of one folder still reach CheckFolderMove,
  // which may refuse them as SameFolder.
  if (previous == chosen) return;
  const std::string from = previous.toStdString();
  const std::string to = chosen.toStdString();
  const FolderMoveRefusal refusal = CheckFolderMove(from, to, state_.OpenProject);
  const WindowHandle owner = ToWindowHandle(this);
  if (refusal != FolderMoveRefusal::None) {
    const std::string why = RefusalText(refusal, from, to);
    if (!why.empty()) CMessage::Box(owner, why, MsgBox::kOk | MsgBox::kIconExclamation);
    return;
  }
  // Both folders are formatted into the string table entry kMoveQuestion.
  const std::string question = Format(LoadStr(kMoveQuestion), from, to);
  // No is the default button, so Enter declines the move.
  if (CMessage::Box(owner, question, MsgBox::kYesNo | MsgBox::kIconQuestion | MsgBox::kDefButton2) !=
      MsgBox::kIdYes)
    return;
  // Taken before the move: afterwards the old paths no longer resolve.
  std::vector<std::string> movedTo;
  // There is one entry per recent project, in list order, so FollowMovedProjects can pair each
  // entry with its project by index.
  for (const std::string& project : state_.RecentProjects)
    movedTo.push_back(PathAfterFolderMove(project, from, to));
  // The wait cursor covers only the move and is restored before any message box appears.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::vector<FolderMoveFailure> failures = MoveFolderContents(from, to, true, true);
  QApplication::restoreOverrideCursor();
  if (!failures.empty()) CMessage::Box(owner, FailuresText(failures, from), MsgBox::kOk | MsgBox::kIconExclamation);
  // This also runs when some entries failed to move, since FollowMovedProjects checks each file on
  // disk itself.
  FollowMovedProjects(movedTo);
}

// A recent project follows its file only where the file did move: one
// whose name the new folder already held stays where it was.
void TdlgOptions::FollowMovedProjects(const std::vector<std::string>& movedTo) {
  // movedTo was built from RecentProjects, so it has the same length and order. An empty entry
  // leaves its project unchanged.
  for (size_t i = 0; i < movedTo.size(); ++i) {
    std::string& project = state_.RecentProjects[i];
    // If "P/a" moved to "Q/a", the old path is gone and the new one exists, so the list takes
    // "Q/a". If Q already held an "a", the old file is still there and the entry stays "P/a".
    if (!movedTo[i].empty() && !FileExists(project) && FileExists(movedTo[i])) project = movedTo[i];
  }
}

void TdlgOptions::bntOkClick() {
  bntOk_->setFocus();
  if (!ValidateFolders()) {
    // The focus goes to the edit that failed, and the dialog stays open.
    error_control_->setFocus();
    return;
  }
  // The copy is taken before the edits are written, so each OfferMove compares the old folder with
  // the new one.
  const TOptionsState previous = state_;
  state_.ProjectsFolder = ebxProjectFolder_->text();
  state_.BackgroundImagesFolder = ebxBkImageFolder_->text();
  state_.BackgroundSoundsFolder = ebxAudioFolder_->text();
  // The moves are offered in a fixed order, each with its own question. The state holds the new
  // folders whatever the answers.
  OfferMove(previous.ProjectsFolder, state_.ProjectsFolder);
  OfferMove(previous.BackgroundImagesFolder, state_.BackgroundImagesFolder);
  OfferMove(previous.BackgroundSoundsFolder, state_.BackgroundSoundsFolder);
  state_.ReopenAtStartup = cbxLoadMru_->isChecked();
  state_.EditWindowOnTop = cbxEditWinOnTop_->isChecked();
  try {
    StoreSettings();
  } catch (const CKdfException&) {
    ReportSettingsFailure(this);
  }
  // Even after a settings failure the dialog closes with OK, and the changes to the state stand.
  done(kResultOk);
}

void TdlgOptions::StoreSettings() {
  CConfig config;
  config.SetBool(cfg::kPurgeBeforeBuild, cbxPurge_->isChecked());
  config.SetBool(cfg::kSaveBeforeBuild, cbxAutoSave_->isChecked());
  // currentIndex is -1 when nothing is selected; that is mapped to the first entry.
  config.SetBuildSound(kSounds[std::max(0, cbxDoneSound_->currentIndex())].stored);
  config.SetBool(cfg::kProductLink, ckbGlimmeraxLink_->isChecked());
  config.SetBool(cfg::kEditorOnTop, cbxEditWinOnTop_->isChecked());
}

}  // namespace glx
