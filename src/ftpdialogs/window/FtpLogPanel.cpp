/*
 * Builds a sunken statistics label above a read-only plain-text log, and the log's context menu.
 * The menu's two checkable entries set simplified_, which decides which feed reaches the log: the
 * dialog's session messages through LogMessage, or the raw FTP lines through Display. Both feeds
 * end in AddLine, which appends and scrolls to the bottom. The menu reads simplified_ again each
 * time it opens, so its checks also follow SetSimplified.
 */
#include "ftpdialogs/window/FtpLogPanel.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "model/system/Version.h"

namespace glx::ftp {

namespace {

constexpr int kMinHeight = 50;

}  // namespace

FtpLogPanel::FtpLogPanel(QWidget* parent, QWidget* menuOwner, std::function<void()> save) : QWidget(parent) {
  setMinimumHeight(kMinHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  statistics_ = new QLabel(this);
  statistics_->setObjectName("pnlMsg");
  statistics_->setFont(QFont("Courier New"));
  statistics_->setFrameShape(QFrame::Panel);
  statistics_->setFrameShadow(QFrame::Sunken);
  layout->addWidget(statistics_);
  log_ = new QPlainTextEdit(this);
  log_->setObjectName("mmoFtp");
  log_->setReadOnly(true);
  // Without the custom policy the editor would show its own copy-and-select menu and
  // customContextMenuRequested would never fire.
  log_->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(log_);
  // BuildMenu connects to log_'s signals and slots, so it must run after log_ exists.
  BuildMenu(menuOwner, std::move(save));
}

void FtpLogPanel::BuildMenu(QWidget* owner, std::function<void()> save) {
  menu_ = new QMenu(owner);
  menu_->setObjectName("PopupDisplay");
  auto* simplified = menu_->addAction("Simplified messages");
  simplified->setObjectName("pudSimplified");
  auto* ftpMessages = menu_->addAction("FTP messages");
  ftpMessages->setObjectName("pudFtpMsgs");
  // The two entries are not grouped, so clicking a checked one unchecks it; the aboutToShow
  // handler below sets both checks from simplified_ again before the next showing.
  for (QAction* action : {simplified, ftpMessages}) action->setCheckable(true);
  auto* saveAction = menu_->addAction("Save To File");
  saveAction->setObjectName("pudSave");
  connect(saveAction, &QAction::triggered, this, std::move(save));
  auto* clear = menu_->addAction("Clear");
  clear->setObjectName("pudClear");
  menu_->addSeparator();
  auto* version = menu_->addAction("Version " + QString::fromUtf8(kVersionText.data(), kVersionText.size()));
  version->setObjectName("pudVersionNumber");
  // A disabled entry only shows the version text and runs nothing.
  version->setEnabled(false);
  connect(simplified, &QAction::triggered, this, [this] { simplified_ = true; });
  connect(ftpMessages, &QAction::triggered, this, [this] { simplified_ = false; });
  connect(clear, &QAction::triggered, log_, &QPlainTextEdit::clear);
  connect(menu_, &QMenu::aboutToShow, this, [this, simplified, ftpMessages] {
    simplified->setChecked(simplified_);
    ftpMessages->setChecked(!simplified_);
  });
  connect(log_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { menu_->popup(log_->mapToGlobal(at)); });
}

void FtpLogPanel::LogMessage(const std::string& text, int blankLines) {
  // In FTP-messages mode the dialog's own messages are dropped, not kept for a later switch.
  if (!simplified_) return;
  for (int i = 0; i < blankLines; ++i) AddLine(" ");
  AddLine(text);
}

void FtpLogPanel::Display(const std::string& line) {
  if (!simplified_) AddLine(line);
}

void FtpLogPanel::AddLine(const std::string& text) {
  log_->appendPlainText(QString::fromStdString(text));
  // Keeps the newest line in view after every append.
  log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
}

void FtpLogPanel::ShowStatistics(const std::string& line) { statistics_->setText(QString::fromStdString(line)); }

void FtpLogPanel::Clear() { log_->clear(); }

}  // namespace glx::ftp
