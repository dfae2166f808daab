/*
 * Runs the "Save FTP Log" tool window: an editable name box with a browse button, plus "Save Log"
 * and "Close". The constructor restores the width and position from the log placement record of
 * the profile file, and done writes them back. SetLog must come before a save, because
 * btnExportClick does nothing without a log. showEvent refills the name box from the recent names
 * while keeping the text typed. Saving joins the log's text blocks and hands them to
 * SessionLogFile::Write.
 */
#include "ftpdialogs/dialogs/SaveLogDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QToolButton>
#include <algorithm>
#include <cerrno>

#include "ftp/profiles/FtpDataFile.h"
#include "ftp/profiles/FtpMru.h"
#include "platform/AsciiCase.h"
#include "ftpdialogs/dialogs/FtpPlacement.h"
#include "ftpdialogs/dialogs/SessionLogFile.h"
#include "gui/BusyCursor.h"
#include "gui/Choosers.h"
#include "platform/Format.h"
#include "platform/MessageHost.h"
#include "platform/io/SystemError.h"

namespace glx::ftp {
namespace {

constexpr int kScreenMargin = 50;
// The least width: a wider sizeHint wins, and a saved width is never allowed below it. For
// example, a hint of 380 gives 420 and a hint of 450 gives 450.
constexpr int kDesignWidth = 420;
// The first %s takes the file name and the second takes the system error text.
constexpr const char* kSaveFailed = "The FTP log could not be saved to %s\n%s";

// The names saved to since the library was loaded, most recent first.
TFtpMru& RecentNames() {
  // A function-local static, built on first use and shared by every TdlgSaveLog in the process, so
  // names outlive each dialog.
  static TFtpMru names;
  return names;
}

}  // namespace

TdlgSaveLog::TdlgSaveLog(std::string product, QWidget* parent)
    : QDialog(parent, Qt::Tool), product_(std::move(product)) {
  setObjectName("dlgSaveLog");
  setWindowTitle("  Save FTP Log");
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("Log file name:", this), 0, 0, 1, 2);
  cboFile = new QComboBox(this);
  cboFile->setObjectName("cboFile");
  cboFile->setEditable(true);
  cboFile->setInsertPolicy(QComboBox::NoInsert);
  grid->addWidget(cboFile, 1, 0);
  auto* btnExportFile = new QToolButton(this);
  btnExportFile->setObjectName("btnExportFile");
  btnExportFile->setText("...");
  grid->addWidget(btnExportFile, 1, 1);
  auto* buttons = new QHBoxLayout;
  grid->addLayout(buttons, 2, 0, 1, 2);
  buttons->addStretch();
  btnExport = new QPushButton("Save Log", this);
  btnExport->setObjectName("btnExport");
  btnExport->setDefault(true);
  auto* btnClose = new QPushButton("Close", this);
  btnClose->setObjectName("btnClose");
  btnClose->setAutoDefault(false);
  buttons->addWidget(btnExport);
  buttons->addWidget(btnClose);
  grid->setColumnStretch(0, 1);

  connect(btnExportFile, &QToolButton::clicked, this, [this] { btnExportFileClick(); });
  connect(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
  // Close goes through done, so the placement and the recent name are stored on this path as well.
  connect(btnClose, &QPushButton::clicked, this, [this] { done(1); });

  // min_width_ is kept, and the saved width read below is raised to it.
  min_width_ = std::max(kDesignWidth, sizeHint().width());
  setMinimumWidth(min_width_);
  FtpDataFile file(product_, nullptr);
  TWinPos pos;
  file.ReadWinPos(FtpRecord::LogPlacement, pos);
  // A stored width below min_width_, zero included, is lifted by the max.
  resize(std::max(pos.Width, min_width_), sizeHint().height());
  // The height is the designed one; only the width follows the user.
  setFixedHeight(sizeHint().height());
  move(KeepOnScreen(pos.Left, pos.Top, kScreenMargin));
}

void TdlgSaveLog::SetLog(const QPlainTextEdit* memo, const std::string& folder) {
  memo_ = memo;
  // Every call replaces whatever name the box held with the default path in folder.
  cboFile->setEditText(QString::fromStdString(SessionLogFile::DefaultPath(folder)));
}

std::string TdlgSaveLog::FileName() const { return cboFile->currentText().toStdString(); }

void TdlgSaveLog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // clear() on an editable combo box also empties its edit text, so the name is kept here and put
  // back after the list is refilled.
  const QString name = cboFile->currentText();
  cboFile->clear();
  // The recent list is offered most recent first, and its empty slots are skipped.
  for (int i = 0; i < static_cast<int>(TFtpMru::kEntries); ++i) {
    const std::string entry = RecentNames().Get(i);
    if (!entry.empty()) cboFile->addItem(QString::fromStdString(entry));
  }
  cboFile->setEditText(name);
  btnExport->setFocus();
  // The cursor goes to the end of the text, so the file name stays visible when a long folder path
  // comes before it.
  cboFile->lineEdit()->end(false);
}

void TdlgSaveLog::btnExportFileClick() {
  FileChoice choice;
  choice.start = cboFile->currentText();
  choice.filters = {"Text files (*.txt)"};
  const std::optional<QString> picked = Choosers().SaveFile(this, choice);
  // A cancelled browse, or a pick equal to the current name with letters A to Z compared without
  // case, changes nothing, and a disabled "Save Log" stays disabled.
  if (!picked || EqualIgnoringAtoZ(picked->toStdString(), FileName())) return;
  cboFile->setEditText(*picked);
  // Only a different name enables "Save Log" again after a successful save.
  btnExport->setEnabled(true);
}

void TdlgSaveLog::btnExportClick() {
  if (memo_ == nullptr) return;
  // The name is made to end in ".txt" and shown back in the box, so the user sees the file
  // actually written: "log.dat" becomes "log.txt".
  const std::string name = SessionLogFile::ForceTextExtension(FileName());
  cboFile->setEditText(QString::fromStdString(name));
  const QTextDocument* log = memo_->document();
  // An empty log writes no file, and "Save Log" stays enabled.
  if (log->isEmpty()) return;
  std::string failure;
  {
    // The hourglass is gone before a failure is told.
    const BusyCursor busy;
    std::vector<std::string> lines;
    for (QTextBlock block = log->begin(); block.isValid(); block = block.next())
      lines.push_back(block.text().toStdString());
    // errno is read straight after the failed Write, before anything else can change it.
    if (!SessionLogFile::Write(name, lines)) failure = FormatSystemError(errno);
  }
  // On success "Save Log" is disabled until the browse button picks another name. On failure it
  // stays enabled so the user can retry.
  if (failure.empty())
    btnExport->setEnabled(false);
  else
    ShowMessageBox(nullptr, Format(kSaveFailed, name, failure), product_, MsgBox::kIconStop);
}

void TdlgSaveLog::done(int result) {
  // Whatever name the box holds is added, even when nothing was saved with it.
  RecentNames().Add(FileName());
  FtpDataFile file(product_, nullptr);
  TWinPos pos;
  pos.Left = x();
  pos.Top = y();
  pos.Width = width();
  // Only the left, top and width are stored, because the height is fixed by the constructor.
  file.WriteWinPos(FtpRecord::LogPlacement, pos);
  QDialog::done(result);
}

}  // namespace glx::ftp
