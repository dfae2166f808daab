/*
 * Renames the files of one type in a folder into a numbered sequence, optionally through
 * sub-folders. Each name is built from a prefix, a digit width, a first number and a file type.
 * FillControls picks the start folder (the project's source folder when its data file is open,
 * else the documents folder) and loads the last entries from the settings; done saves them on
 * every close. OnResequence checks the entries, asks for confirmation, runs Resequence under a
 * busy cursor, reports each failure and carries the next number forward. After a run, Resequence
 * stays disabled until a width is picked again. Escape, the close box and the OK/Cancel button all
 * go through OnOk, whose result is OK once any run has found files.
 */
#include "dialogs/files/ResequenceDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <charconv>

#include "controls/ComboBox.h"
#include "dialogs/NamedButton.h"
#include "dialogs/folders/SelectFolder.h"
#include "gui/BusyCursor.h"
#include "gui/services/WindowHandle.h"
#include "model/kdf/KdfException.h"
#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include "model/project/Project.h"
#include "model/project/tree/Resequence.h"
#include "model/settings/CommaText.h"
#include "model/settings/Config.h"
#include "model/settings/ConfigRecords.h"
#include "model/system/files/Folders.h"
#include "model/system/files/UserFolders.h"
#include "platform/AsciiCase.h"
#include "platform/Blanks.h"
#include "platform/Format.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {
namespace {

const PlacementSpec kResequencePlacement{cfg::kResequencePos, PlacementFields::Position,
                                         PlacementFields::Position, SettingsFailure::Silent};
// Width index i stands for i + 1 digits, so the seven items read 1 to 7.
constexpr int kWidthChoices = 7;
// These are appended to the stored file types when missing, compared ignoring A-Z case, so the
// list offers them after a load.
constexpr const char* kImageTypes[] = {"tif", "tiff", "jpg", "jpeg", "bmp", "psd", "png"};

std::string Trimmed(const QString& text) { return std::string(TrimBlanks(text.toStdString())); }

// The whole text must parse as a 32-bit integer. "12a" stops early, "" and a leading '+' are
// rejected by from_chars, and a value beyond int32 reports out of range.
bool IsInteger(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

QLabel* NamedLabel(const char* name, const char* caption) {
  auto* label = new QLabel(QString::fromLatin1(caption));
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

// The list and the selection of a combo box, as the settings keep them.
void FillCombo(QComboBox& combo, const std::vector<std::string>& items, int32_t index) {
  combo.clear();
  for (const std::string& item : items) combo.addItem(QString::fromStdString(item));
  // A stored index beyond the list is clamped, so 9 with three items selects the third; an empty
  // list leaves no selection.
  if (combo.count() > 0) combo.setCurrentIndex(std::clamp(index, 0, combo.count() - 1));
}

std::vector<std::string> ComboItems(const QComboBox& combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo.count(); ++i) items.push_back(combo.itemText(i).toStdString());
  return items;
}

void ShowNumbered(QWidget* owner, MessageNumber number, unsigned style, std::string_view insert = {}) {
  CMessage(style).ShowWith(ToWindowHandle(owner), number, insert);
}

}  // namespace

TdlgResequence::TdlgResequence(QWidget* parent)
    : GDialog(parent, kResequencePlacement, kHelpContext),
      ebxSourceFolder_(new QLineEdit),
      ckbRecurse_(new QCheckBox(QStringLiteral("Recurse sub-folders"))),
      ckbReset_(new QCheckBox(QStringLiteral("Reset first number with each folder"))),
      cboPrefix_(new YwComboBox),
      ebxFirstNumber_(new QLineEdit),
      cboWidth_(new QComboBox),
      cboFileType_(new YwComboBox),
      lblExample_(NamedLabel("lblExample", "")),
      btnResequence_(NamedButton("btnResequence", "Resequence")),
      btnOk_(NamedButton("btnOk", "Cancel")) {
  setWindowTitle(QString::fromUtf8(LoadStr(kProductName).data(), LoadStr(kProductName).size()));
  ebxSourceFolder_->setObjectName(QStringLiteral("ebxSourceFolder"));
  ckbRecurse_->setObjectName(QStringLiteral("ckbRecurse"));
  ckbReset_->setObjectName(QStringLiteral("ckbReset"));
  cboPrefix_->setObjectName(QStringLiteral("cboPrefix"));
  cboPrefix_->WriteReservedNdx(-1);  // every prefix is the user's own
  ebxFirstNumber_->setObjectName(QStringLiteral("ebxFirstNumber"));
  // Seven digits cap the number at 9999999, well inside int32, so GetFirstNumber cannot overflow.
  ebxFirstNumber_->setMaxLength(7);
  // Digits only; control keys pass as they always do.
  ebxFirstNumber_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
  cboWidth_->setObjectName(QStringLiteral("cboWidth"));
  for (int digits = 1; digits <= kWidthChoices; ++digits) cboWidth_->addItem(QString::number(digits));
  cboFileType_->setObjectName(QStringLiteral("cboFileType"));
  lblExample_->setAlignment(Qt::AlignCenter);
  auto* folderButton = new QToolButton;
  folderButton->setObjectName(QStringLiteral("btnSourceFolder"));
  folderButton->setText(QStringLiteral("..."));
  auto* help = NamedButton("btnHelp", "Help");
  // The close button is the default, except while a combo box signals that it is being edited;
  // Enter is then left to the combo.
  btnOk_->setDefault(true);

  auto* frame = new QGroupBox(QStringLiteral("Resequence filenames "));
  frame->setObjectName(QStringLiteral("grpBox"));
  auto* grid = new QGridLayout(frame);
  grid->addWidget(NamedLabel("lblSourceFolder", "Folder"), 0, 0);
  grid->addWidget(ebxSourceFolder_, 0, 1, 1, 3);
  grid->addWidget(folderButton, 0, 4);
  grid->addWidget(ckbRecurse_, 1, 1);
  grid->addWidget(ckbReset_, 1, 2, 1, 2);
  grid->addWidget(NamedLabel("lblPrefix", "Prefix"), 2, 0);
  grid->addWidget(cboPrefix_, 2, 1);
  grid->addWidget(NamedLabel("lblFirstNumber", "First Number"), 2, 2);
  grid->addWidget(ebxFirstNumber_, 2, 3);
  grid->addWidget(NamedLabel("lblLeadZeros", "Width"), 3, 0);
  grid->addWidget(cboWidth_, 3, 1);
  grid->addWidget(NamedLabel("lblFileType", "File Type"), 3, 2);
  grid->addWidget(cboFileType_, 3, 3);
  grid->addWidget(lblExample_, 4, 0, 1, 5);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnResequence_);
  buttons->addWidget(btnOk_);
  buttons->addWidget(help);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(frame);
  outer->addStretch();
  outer->addLayout(buttons);
  setMinimumWidth(kMinimumWidth);
  resize(kMinimumWidth, kHeight);
  setFixedHeight(kHeight);

  connect(btnResequence_, &QPushButton::clicked, this, &TdlgResequence::OnResequence);
  connect(btnOk_, &QPushButton::clicked, this, &TdlgResequence::OnOk);
  connect(help, &QPushButton::clicked, this, &GDialog::ShowContextHelp);
  connect(folderButton, &QToolButton::clicked, this, &TdlgResequence::OnBtnFolder);
  // Reset applies only with Recurse on. toggled fires only when the state changes, so FillControls
  // also sets Reset's state directly after loading.
  connect(ckbRecurse_, &QCheckBox::toggled, ckbReset_, &QCheckBox::setEnabled);
  // activated fires only on the user's choice, so a width set by LoadSettings or CheckInput does
  // not re-arm Resequence.
  connect(cboWidth_, &QComboBox::activated, this, &TdlgResequence::OnWidthChange);
  // The example follows every box it is made from, not the width alone.
  connect(ebxFirstNumber_, &QLineEdit::textChanged, this, &TdlgResequence::UpdateExample);
  for (QComboBox* combo : {static_cast<QComboBox*>(cboPrefix_), static_cast<QComboBox*>(cboFileType_)})
    connect(combo, &QComboBox::currentTextChanged, this, &TdlgResequence::UpdateExample);
  for (YwComboBox* combo : {cboPrefix_, cboFileType_}) {
    connect(combo, &YwComboBox::beginEdit, this, [this] { btnOk_->setDefault(false); });
    connect(combo, &YwComboBox::endEdit, this, [this] { btnOk_->setDefault(true); });
  }
}

void TdlgResequence::FillControls() {
  std::string folder = GetMyDocumentsFolder();
  // This is read once here. OnResequence uses it to pass the project and its source folder, and it
  // treats a project without an open data file as none.
  project_file_open_ = Project && Project->IsDataFileOpen();
  if (project_file_open_ && !Project->SourceFolder.empty()) folder = Project->SourceFolder;
  ebxSourceFolder_->setText(QString::fromStdString(folder));
  LoadSettings();
  ckbReset_->setEnabled(ckbRecurse_->isChecked());
  UpdateExample();
}

void TdlgResequence::LoadSettings() {
  // A settings failure stops the load at that point, and the controls keep what was filled so far.
  try {
    CConfig config;
    std::string first(TrimBlanks(config.GetString(cfg::kResequenceText1, "")));
    // A stored "abc" becomes "1"; an empty entry stays empty, and CheckInput later reports it.
    if (!first.empty() && !IsInteger(first)) first = "1";
    ebxFirstNumber_->setText(QString::fromStdString(first));
    FillCombo(*cboPrefix_, SplitCommaText(config.GetString(cfg::kResequenceText2, "")),
              static_cast<int32_t>(config.ReadDwordId(cfg::kResequenceChoice1, ConfigDefault(cfg::kResequenceChoice1))));
    std::vector<std::string> types = SplitCommaText(config.GetString(cfg::kResequenceText3, ""));
    for (const char* type : kImageTypes)
      if (std::none_of(types.begin(), types.end(), [&](const std::string& t) { return EqualIgnoringAtoZ(t, type); }))
        types.emplace_back(type);
    FillCombo(*cboFileType_, types,
              static_cast<int32_t>(config.ReadDwordId(cfg::kResequenceChoice2, ConfigDefault(cfg::kResequenceChoice2))));
    // A stored -1 leaves no width selected, which CheckInput turns into three digits; stored
    // values above 6 select seven digits.
    cboWidth_->setCurrentIndex(std::clamp(
        static_cast<int32_t>(config.ReadDwordId(cfg::kResequenceChoice3, ConfigDefault(cfg::kResequenceChoice3))), -1,
        kWidthChoices - 1));
    ckbRecurse_->setChecked(config.GetBool(cfg::kResequenceOption1, false));
    ckbReset_->setChecked(config.GetBool(cfg::kResequenceOption2, false));
  } catch (const CKdfException&) {
  }
}

void TdlgResequence::SaveSettings() {
  try {
    CConfig config;
    config.SetString(Trimmed(ebxFirstNumber_->text()), cfg::kResequenceText1);
    // As QComboBox: YwComboBox's own addItem is the signal of an item the
    // user added.
    using Stored = std::tuple<QComboBox*, uint32_t, uint32_t>;
    for (auto [combo, listId, indexId] : {Stored{cboPrefix_, cfg::kResequenceText2, cfg::kResequenceChoice1},
                                          Stored{cboFileType_, cfg::kResequenceText3, cfg::kResequenceChoice2}}) {
      // Text typed into a combo that the list lacks, compared without case through
      // MatchFixedString, is added and selected, so it is stored with the list and chosen again
      // next time.
      const QString text = combo->currentText();
      if (!text.isEmpty() && combo->findText(text, Qt::MatchFixedString) < 0) {
        combo->addItem(text);
        combo->setCurrentIndex(combo->count() - 1);
      }
      config.SetString(JoinCommaText(ComboItems(*combo)), listId);
      // No selection is stored as index 0.
      config.WriteDwordId(indexId, static_cast<uint32_t>(std::max(combo->currentIndex(), 0)));
    }
    // An index of -1 is stored as 4294967295 and reads back as -1 through the int32 cast in
    // LoadSettings.
    config.WriteDwordId(cfg::kResequenceChoice3, static_cast<uint32_t>(cboWidth_->currentIndex()));
    config.SetBool(cfg::kResequenceOption1, ckbRecurse_->isChecked());
    config.SetBool(cfg::kResequenceOption2, ckbReset_->isChecked());
  } catch (const CKdfException&) {
  }
}

// Every close saves, Cancel included, before the dialog ends.
void TdlgResequence::done(int result) {
  SaveSettings();
  GDialog::done(result);
}

int32_t TdlgResequence::GetFirstNumber() const {
  const std::string text = Trimmed(ebxFirstNumber_->text());
  int32_t value = 0;
  // from_chars leaves value untouched on failure, so an empty field gives 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string TdlgResequence::MakeFileName(int32_t number) const {
  // The digit count is the width index plus one, so index 2 gives 3.
  return MakeSequenceName(cboPrefix_->currentText().toStdString(), cboWidth_->currentIndex() + 1, number,
                          Trimmed(cboFileType_->currentText()));
}

void TdlgResequence::UpdateExample() {
  lblExample_->setText(QStringLiteral("--"));
  const int32_t first = GetFirstNumber();
  if (first != -1) lblExample_->setText(QString::fromStdString(MakeFileName(first)));
}

// Checks in order: the folder is not on a CD-ROM, the folder exists, then prefix, first number and
// file type are not blank. The first check that fails shows its message, and a blank field also
// gets the focus. Only on success is a missing width set to three digits.
bool TdlgResequence::CheckInput(const std::string& folder) {
  const unsigned style = MsgBox::kOk | MsgBox::kIconExclamation;
  if (IsCdRomPath(folder)) {
    ShowNumbered(this, msg::kResequenceOnCdRom, style);
    return false;
  }
  if (!QFileInfo(QString::fromStdString(folder)).isDir()) {
    ShowNumbered(this, msg::kFolderNotFound, style, folder);
    return false;
  }
  const struct {
    QWidget* field;
    QString text;
    MessageNumber message;
  } required[] = {
      {cboPrefix_, cboPrefix_->currentText(), msg::kResequencePrefixEmpty},
      {ebxFirstNumber_, ebxFirstNumber_->text(), msg::kResequenceFirstNumberEmpty},
      {cboFileType_, cboFileType_->currentText(), msg::kResequenceFileTypeEmpty},
  };
  for (const auto& check : required)
    if (Trimmed(check.text).empty()) {
      ShowNumbered(this, check.message, style);
      check.field->setFocus();
      return false;
    }
  if (cboWidth_->currentIndex() < 0) cboWidth_->setCurrentIndex(2);  // "3"
  return true;
}

void TdlgResequence::OnResequence() {
  const std::string folder = Trimmed(ebxSourceFolder_->text());
  if (!CheckInput(folder)) return;
  const std::string type = Trimmed(cboFileType_->currentText());
  const MessageNumber question = ckbRecurse_->isChecked() ? msg::kResequenceConfirmRecursive : msg::kResequenceConfirm;
  if (CMessage(MsgBox::kYesNo | MsgBox::kIconQuestion).ShowWith(ToWindowHandle(this), question, type) !=
      MsgBox::kIdYes)
    return;

  // Built after CheckInput, since CheckInput may just have set the width.
  const ResequenceSettings settings{cboPrefix_->currentText().toStdString(), cboWidth_->currentIndex() + 1, type,
                                    GetFirstNumber(), ckbRecurse_->isChecked(), ckbReset_->isChecked()};
  // This is the folder's place below the project's source folder, and it is looked up only when a
  // project data file is open.
  const std::optional<std::string> relative =
      project_file_open_ ? FolderBelowSource(Project->SourceFolder, folder) : std::nullopt;
  ResequenceResult result;
  {
    // The busy cursor and the mover end with this block, so the cursor is back before any failure
    // message shows.
    const BusyCursor busy;
    FileMover mover;
    result = Resequence(folder, relative, settings, project_file_open_ ? Project : nullptr, mover);
  }
  ReportFailures(result);
  // Once any run finds files, the dialog closes with OK, however it is closed.
  files_found_ = files_found_ || result.FilesFound;
  // Without per-folder reset, the next run continues the sequence: a result.NextNumber of 25 puts
  // "25" in the field. With reset, the first number stays.
  if (!ckbReset_->isChecked()) ebxFirstNumber_->setText(QString::fromStdString(Format("%d", result.NextNumber)));
  btnOk_->setText(QStringLiteral("Done"));
  // Resequence stays disabled until the user picks a width again.
  btnResequence_->setEnabled(false);
}

void TdlgResequence::ReportFailures(const ResequenceResult& result) {
  // One message is shown per failure, in the order reported. Temp-folder and move failures insert
  // their text into a numbered message, while a records failure shows its text as is.
  for (const ResequenceFailure& failure : result.Failures) {
    switch (failure.What) {
      case ResequenceFailure::Kind::TempFolder:
        ShowNumbered(this, msg::kResequenceTempFolderFailed, MsgBox::kOk | MsgBox::kIconStop, failure.Text);
        break;
      case ResequenceFailure::Kind::Move:
        ShowNumbered(this, msg::kResequenceMoveFailed, MsgBox::kOk | MsgBox::kIconStop, failure.Text);
        break;
      case ResequenceFailure::Kind::Records:
        CMessage::Box(ToWindowHandle(this), failure.Text, MsgBox::kOk | MsgBox::kIconStop);
        break;
    }
  }
}

void TdlgResequence::OnBtnFolder() {
  QString start = ebxSourceFolder_->text().trimmed();
  // Same start rule as the lower-case dialog: the typed folder when it exists, else the documents
  // folder.
  if (!QFileInfo(start).isDir()) start = QString::fromStdString(GetMyDocumentsFolder());
  if (SelectFolder(this, QString(), start, false)) ebxSourceFolder_->setText(start);
}

void TdlgResequence::OnWidthChange() {
  UpdateExample();
  // Re-arms a new run. The close result still follows files_found_, so a dialog that already found
  // files closes with OK even under the Cancel caption.
  btnOk_->setText(QStringLiteral("Cancel"));
  btnResequence_->setEnabled(true);
}

void TdlgResequence::OnOk() { done(files_found_ ? kResultOk : kResultCancel); }

// Renamed files and their moved records must reach the caller's tree
// however the dialog is closed.
void TdlgResequence::reject() { OnOk(); }

}  // namespace glx
