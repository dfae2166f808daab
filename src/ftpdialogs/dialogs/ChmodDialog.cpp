/*
 * Builds the permission dialog in code: a three-digit octal field, nine check boxes in Owner,
 * Group and Other columns, a recall button and OK, Cancel and Help. The field and the boxes are
 * kept in step through code_. Ticking a box toggles its tag in code_ and rewrites the field, while
 * typing or recalling loads the field into code_ and sets the boxes under updating_, so those
 * changes do not feed back. The position and the last code are read from the FTP data file on
 * construction and written back on every close.
 */
#include "ftpdialogs/dialogs/ChmodDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "ftp/profiles/FtpDataFile.h"
#include "ftpdialogs/dialogs/FtpPlacement.h"
#include "gui/Placement.h"
#include "model/system/desktop/Help.h"

namespace glx::ftp {
namespace {

constexpr int kScreenMargin = 50;
// Indexed g * 3 + r, the same order as PermissionCode::kTags: owner, group, other, each with read,
// write, execute.
constexpr const char* kBoxNames[9] = {"ckbOnrRead", "ckbOnrWrite", "ckbOnrExec",
                                      "ckbGrpRead", "ckbGrpWrite", "ckbGrpExec",
                                      "ckbOthRead", "ckbOthWrite", "ckbOthExec"};
constexpr const char* kGroups[3] = {"Owner", "Group", "Other"};
constexpr const char* kRights[3] = {"Read", "Write", "Execute"};

}  // namespace

TdlgChmod::TdlgChmod(std::string product, std::string helpTopic, QWidget* parent)
    : QDialog(parent), product_(std::move(product)), help_topic_(std::move(helpTopic)) {
  setObjectName("dlgChmod");
  setWindowTitle("Remote File Permissions");
  auto* root = new QVBoxLayout(this);
  auto* codeRow = new QHBoxLayout;
  root->addLayout(codeRow);
  codeRow->addWidget(new QLabel("Permission code:", this));
  ebxCode = new QLineEdit(this);
  ebxCode->setObjectName("ebxCode");
  ebxCode->setMaxLength(3);
  ebxCode->setMaximumWidth(60);
  // Only the octal digits reach the code.
  ebxCode->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-7]{0,3}"), ebxCode));
  codeRow->addWidget(ebxCode);
  auto* btnRecall = new QPushButton("R", this);
  btnRecall->setObjectName("btnRecall");
  btnRecall->setAutoDefault(false);
  btnRecall->setMaximumWidth(30);
  codeRow->addWidget(btnRecall);
  codeRow->addStretch();

  auto* groups = new QHBoxLayout;
  root->addLayout(groups);
  for (int g = 0; g < 3; ++g) {
    auto* box = new QGroupBox(kGroups[g], this);
    auto* column = new QVBoxLayout(box);
    for (int r = 0; r < 3; ++r) {
      const int index = g * 3 + r;
      auto* check = new QCheckBox(kRights[r], box);
      check->setObjectName(kBoxNames[index]);
      const int tag = PermissionCode::kTags[index];
      // toggled also fires when UpdateChecks calls setChecked; ckbChModClick ignores those calls
      // while updating_ is set.
      connect(check, &QCheckBox::toggled, this, [this, tag](bool on) { ckbChModClick(tag, on); });
      column->addWidget(check);
      boxes_[index] = check;
    }
    groups->addWidget(box);
  }
  auto* lblUnix = new QLabel(this);
  lblUnix->setObjectName("lblUnix");
  lblUnix->setText(
      "(These file access permissions apply only to the\r\n UNIX category of remote host servers).");
  root->addWidget(lblUnix);
  ckbRecursive = new QCheckBox("Recursive", this);
  ckbRecursive->setObjectName("ckbRecursive");
  root->addWidget(ckbRecursive);

  auto* buttons = new QHBoxLayout;
  root->addLayout(buttons);
  buttons->addStretch();
  auto* btnOk = new QPushButton("OK", this);
  btnOk->setObjectName("btnOk");
  btnOk->setDefault(true);
  auto* btnCancel = new QPushButton("Cancel", this);
  btnCancel->setObjectName("btnCancel");
  auto* btnHelp = new QPushButton("Help", this);
  btnHelp->setObjectName("btnHelp");
  btnHelp->setVisible(!help_topic_.empty());
  for (QPushButton* b : {btnOk, btnCancel, btnHelp}) buttons->addWidget(b);

  // OK ends with 1 and Cancel with 2; Escape goes through QDialog::reject, which calls the
  // overridden done with 0.
  connect(btnOk, &QPushButton::clicked, this, [this] { done(1); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { done(2); });
  connect(btnHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(nullptr, help_topic_); });
  connect(btnRecall, &QPushButton::clicked, this, [this] {
    // The field changes only when code_.Set accepts the recalled text; UpdateChecks then reads
    // whatever the field holds.
    SetCode(recall_);
    UpdateChecks();
  });
  // Typing, not a change made by a check box.
  connect(ebxCode, &QLineEdit::textEdited, this, [this] {
    // code_ is reset first, so an emptied field, which UpdateChecks does not read, leaves the
    // reset code behind.
    code_.Set({});
    UpdateChecks();
  });

  // Reopens where it was last closed, placed before its window exists
  // (gui/Placement.h).
  FtpDataFile file(product_, nullptr);
  ChmodRecall recall;
  file.ReadChmodRecall(recall);
  // The saved corner is kept at least kScreenMargin (50) inside the screen.
  PlaceBeforeShowing(*this, KeepOnScreen(recall.Left, recall.Top, kScreenMargin));
  recall_ = recall.Code;
}

void TdlgChmod::SetCode(const std::string& text) {
  // The field shows the text trimmed, and only when code_ accepts it.
  if (code_.Set(text)) ebxCode->setText(QString::fromStdString(text).trimmed());
}

bool TdlgChmod::Recursive() const { return ckbRecursive->isChecked(); }

void TdlgChmod::ckbChModClick(int tag, bool ticked) {
  if (updating_) return;
  code_.Toggle(tag, ticked);
  ebxCode->setText(QString::fromStdString(code_.Text()));
}

void TdlgChmod::UpdateChecks() {
  updating_ = true;
  // An empty field leaves code_ as it is.
  if (!ebxCode->text().isEmpty()) code_.TakeEdit(ebxCode->text().toStdString());
  for (size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setChecked(code_.Ticked(PermissionCode::kTags[i]));
  updating_ = false;
}

void TdlgChmod::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The boxes are synced only on the first show, from whatever code the field holds at that
  // moment.
  if (shown_) return;
  shown_ = true;
  UpdateChecks();
}

void TdlgChmod::done(int result) {
  FtpDataFile file(product_, nullptr);
  ChmodRecall recall;
  recall.Left = x();
  recall.Top = y();
  // Every close saves the field's text cut to kMaxCodeLength, so the code left in the field when
  // Cancel is pressed is also recalled next time.
  recall.Code = ebxCode->text().left(static_cast<int>(ChmodRecall::kMaxCodeLength)).toStdString();
  file.WriteChmodRecall(recall);
  QDialog::done(result);
}

}  // namespace glx::ftp
