#include "dialogs/ProgressDialog.h"

#include <QGridLayout>
#include <algorithm>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "dialogs/NamedButton.h"
#include "generator/engine/EngineBase.h"
#include "generator/engine/WriteFailure.h"
#include "gui/services/ModalRunner.h"
#include "gui/services/WindowHandle.h"
#include "model/project/Project.h"
#include "model/settings/ConfigRecords.h"
#include "platform/Format.h"
#include "platform/MessageHost.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {
namespace {

const PlacementSpec kProgressPlacement{cfg::kProgressPos, PlacementFields::PositionAndWidth,
                                       PlacementFields::PositionAndWidth, SettingsFailure::Silent};
constexpr int kClientWidth = 512;
constexpr int kClientHeight = 193;
constexpr int kTimerMs = 1000;
// The room the warning list takes below the bar once a warning arrived.
constexpr int kWarningsHeight = 120;

QString Str(int32_t id) {
  const std::string_view text = LoadStr(id);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* Label(const char* name, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text));
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QLabel* Caption(const char* name, const char* text) {
  QLabel* label = Label(name, text);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

void SetText(QLabel* label, const std::string& text) { label->setText(QString::fromStdString(text)); }

}  // namespace

TdlgProgress::TdlgProgress(QWidget* parent, int32_t buildSound, SoundPlayer sound)
    : GDialog(parent, kProgressPlacement, 0), build_sound_(buildSound), sound_(std::move(sound)) {
  setObjectName(QStringLiteral("dlgProgress"));
  setWindowTitle(Str(kProductName));
  BuildControls();
  timerEngine_ = new QTimer(this);
  timerEngine_->setObjectName(QStringLiteral("timerEngine"));
  timerEngine_->setInterval(kTimerMs);
  connect(timerEngine_, &QTimer::timeout, this, &TdlgProgress::OnTimer);
  connect(btnOkCancel_, &QPushButton::clicked, this, &TdlgProgress::OnCancel);
  timerEngine_->start();
  previous_view_ = GetProgressView();
  SetProgressView(this);
}

TdlgProgress::~TdlgProgress() {
  if (GetProgressView() == this) SetProgressView(previous_view_);
}

void TdlgProgress::BuildControls() {
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("pnlProgress"));
  auto* grid = new QGridLayout(panel);
  lblStatusVal_ = Label("lblStatusVal", "");
  lblFolderVal_ = Label("lblFolderVal", "");
  lblImage_ = Caption("lblImage", "Image:");
  lblImageVal_ = Label("lblImageVal", "");
  lblTotalTimeVal_ = Label("lblTotalTimeVal", "00:00:00");
  lblFileSize_ = Caption("lblFileSize", "Size:");
  lblFileSizeVal_ = Label("lblFileSizeVal", "");
  lblProgressCount_ = Label("lblProgressCount", "");
  lblProgressCount_->setAlignment(Qt::AlignCenter);
  for (QLabel* value : {lblStatusVal_, lblFolderVal_, lblImageVal_})
    value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  grid->addWidget(Caption("lblStatus", "Status:"), 0, 0, Qt::AlignTop);
  grid->addWidget(lblStatusVal_, 0, 1, 1, 4);
  grid->addWidget(Caption("lblFolder", "Folder:"), 1, 0);
  grid->addWidget(lblFolderVal_, 1, 1, 1, 4);
  grid->addWidget(lblImage_, 2, 0);
  grid->addWidget(lblImageVal_, 2, 1);
  grid->addWidget(Caption("lblLapsedTime", "Time:"), 2, 3, Qt::AlignRight);
  grid->addWidget(lblTotalTimeVal_, 2, 4);
  grid->addWidget(lblFileSize_, 3, 3, Qt::AlignRight);
  grid->addWidget(lblFileSizeVal_, 3, 4);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);
  grid->setColumnMinimumWidth(4, 90);

  ProgressBar_ = new QProgressBar;
  ProgressBar_->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar_->setRange(0, 0);
  ProgressBar_->setTextVisible(false);
  btnOkCancel_ = NamedButton("btnOkCancel", "Cancel");

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 6, 6, 6);
  outer->addWidget(panel);
  outer->addWidget(lblProgressCount_);
  outer->addWidget(ProgressBar_);
  outer->addWidget(BuildWarningList());
  outer->addStretch();
  resize(kClientWidth, kClientHeight);
  setMinimumWidth(kClientWidth);
  setFixedHeight(kClientHeight);
  // The button keeps to the middle of the width by hand, as the bar and
  // rows stretch beneath it.
  btnOkCancel_->setParent(this);
  btnOkCancel_->setAutoDefault(false);
}

// Hidden until the first warning: most builds pass nothing over.
QWidget* TdlgProgress::BuildWarningList() {
  pnlWarnings_ = new QWidget;
  pnlWarnings_->setObjectName(QStringLiteral("pnlWarnings"));
  auto* column = new QVBoxLayout(pnlWarnings_);
  column->setContentsMargins(0, 4, 0, 0);
  QLabel* caption = Caption("lblWarnings", "&Left out:");
  lbxWarnings_ = new QListWidget;
  lbxWarnings_->setObjectName(QStringLiteral("lbxWarnings"));
  lbxWarnings_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  caption->setBuddy(lbxWarnings_);
  column->addWidget(caption);
  column->addWidget(lbxWarnings_);
  pnlWarnings_->setFixedHeight(kWarningsHeight);
  pnlWarnings_->hide();
  return pnlWarnings_;
}

std::vector<std::string> TdlgProgress::Warnings() const {
  std::vector<std::string> texts;
  for (int i = 0; i < lbxWarnings_->count(); ++i) texts.push_back(lbxWarnings_->item(i)->text().toStdString());
  return texts;
}

std::string TdlgProgress::FormatElapsed(uint32_t seconds) {
  const uint32_t hours = seconds / 3600;
  const uint32_t minutes = (seconds % 3600) / 60;
  const uint32_t rest = seconds % 60;
  if (hours > 0) return Format("%.2d:%.2d:%.2d", hours, minutes, rest);
  return Format("%.2d:%.2d", minutes, rest);
}

void TdlgProgress::SetBuild(CProject* project, TreeNode* node, TEngineBase* engine) {
  project_ = project;
  node_ = node;
  engine_ = engine;
  if (project) ProgressBar_->setRange(0, std::max(project->BuildStepCount, 0));
  if (!project || ProgressBar_->maximum() == 0) CloseWhenDone();
}

void TdlgProgress::CloseWhenDone() {
  finished_ = true;
  close();
}

void TdlgProgress::FillControls() {
  setWindowTitle(QStringLiteral("   ") + Str(kBuildingExhibit));
  lblTotalTimeVal_->setText(QStringLiteral("00:00"));
  lblFolderVal_->clear();
  lblImageVal_->clear();
  lblStatusVal_->setText(Str(kGatheringData));
  OnTimer();
  if (!project_ || !node_ || !engine_) {
    // Closing from within the first showing would be lost: the modal loop
    // has not started yet.
    QTimer::singleShot(0, this, &TdlgProgress::CloseWhenDone);
    return;
  }
  engine_->SetOnTerminate([this](TThread& sender) { OnTerminate(static_cast<TEngineBase&>(sender)); });
  Repaint();
  engine_->Resume();
  if (!project_->BuildMakesImages) {
    for (QLabel* label : {lblImage_, lblImageVal_, lblFileSize_, lblFileSizeVal_}) label->setEnabled(false);
  }
}

void TdlgProgress::OnTimer() {
  ++total_seconds_;
  lblTotalTimeVal_->setText(QString::fromStdString(FormatElapsed(static_cast<uint32_t>(total_seconds_))));
  Repaint();
}

void TdlgProgress::OnCancel() {
  if (!finished_) {
    lblStatusVal_->setText(Str(kFinishingBeforeCancel));
    cancelled_ = true;
    btnOkCancel_->setEnabled(false);
    finished_ = true;
  } else if (btnOkCancel_->isEnabled()) {
    done(kResultOk);
  }
}

void TdlgProgress::OnTerminate(TEngineBase& engine) {
  engine.FinishProgress();
  for (QLabel* label : {lblFolderVal_, lblImageVal_, lblFileSizeVal_}) label->clear();
  lblStatusVal_->setText(Str(kUpdatingImageView));
  Repaint();
  Q_EMIT BuildEnded();
  timerEngine_->stop();
  finished_ = true;
  ended_ = true;
  // A build that failed is never shown as done.
  if (const std::exception_ptr failure = engine.FatalException()) {
    ShowFailure(FailureText(failure));
  } else if (cancelled_) {
    lblStatusVal_->setText(Str(kCanceled));
  } else {
    lblStatusVal_->setText(Str(kDone));
    if (build_sound_ != -1 && sound_) sound_(build_sound_);
  }
  btnOkCancel_->setText(Str(kOkButton));
  btnOkCancel_->setEnabled(true);
  Repaint();
}

void TdlgProgress::reject() {
  // The close box and Escape: refused while the build runs, where they ask
  // to cancel; once the engine has ended they close the dialog. After
  // Cancel the engine still finishes what it started: closed meanwhile, the
  // dialog would leave the window waiting on it, unpainted, with no sign of
  // the work going on.
  if (!finished_) {
    if (btnOkCancel_->isEnabled()) OnCancel();
    return;
  }
  if (ended_) GDialog::reject();
}

void TdlgProgress::resizeEvent(QResizeEvent* event) {
  GDialog::resizeEvent(event);
  PlaceButton();
}

void TdlgProgress::PlaceButton() {
  const QSize size = btnOkCancel_->sizeHint().expandedTo(QSize(75, 25));
  btnOkCancel_->setGeometry((width() - size.width()) / 2, height() - size.height() - 10, size.width(),
                            size.height());
}

void TdlgProgress::SetStatusText(const std::string& text) { SetText(lblStatusVal_, text); }

// "<file>: <cause>": the cause goes on a line of its own, so a long path
// never pushes it out of sight, and the dialog grows by that line. The
// whole text can be selected and shows as the status's tip.
void TdlgProgress::ShowFailure(std::string text) {
  if (const size_t colon = text.rfind(": "); colon != std::string::npos) text.replace(colon, 2, ":\n");
  SetStatusText(text);
  lblStatusVal_->setToolTip(lblStatusVal_->text());
  lblStatusVal_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  status_lines_ = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  FitHeight();
}

void TdlgProgress::FitHeight() {
  // Grown from the design height, not the labels' present one: a short
  // build can end before the dialog was ever laid out.
  int height = kClientHeight + (status_lines_ - 1) * lblStatusVal_->fontMetrics().lineSpacing();
  if (!pnlWarnings_->isHidden()) height += kWarningsHeight + std::max(layout()->spacing(), 0);
  setFixedHeight(height);
  // Laid out now, not at the event loop's next pass, so the text is whole
  // the moment it shows: the rows' panel first, whose taller row the
  // dialog's layout then takes.
  lblStatusVal_->parentWidget()->layout()->activate();
  layout()->activate();
  PlaceButton();
}

void TdlgProgress::SetFolderText(const std::string& text) { SetText(lblFolderVal_, text); }
void TdlgProgress::SetImageText(const std::string& text) { SetText(lblImageVal_, text); }
void TdlgProgress::SetSizeText(const std::string& text) { SetText(lblFileSizeVal_, text); }
void TdlgProgress::SetCountText(const std::string& text) { SetText(lblProgressCount_, text); }
int TdlgProgress::ProgressMax() const { return ProgressBar_->maximum(); }
void TdlgProgress::SetProgressPosition(int position) { ProgressBar_->setValue(position); }

void TdlgProgress::StepProgressBy(int delta) {
  // The estimate of steps can fall short of what the engines report.
  const int from = std::max(ProgressBar_->value(), ProgressBar_->minimum());
  ProgressBar_->setValue(std::min(from + delta, ProgressBar_->maximum()));
}

void TdlgProgress::Repaint() { update(); }

WindowHandle TdlgProgress::Window() const { return ToWindowHandle(const_cast<TdlgProgress*>(this)); }

// Listed, never asked about: a box waiting for OK would hold an unattended
// build of a large tree at its first unreadable photo. The list stays when
// the build ends, so the user reads what was left out.
void TdlgProgress::ShowWarning(const std::string& text) {
  auto* item = new QListWidgetItem(QString::fromStdString(text), lbxWarnings_);
  item->setToolTip(item->text());
  lbxWarnings_->scrollToItem(item);
  if (pnlWarnings_->isHidden()) {
    pnlWarnings_->show();
    FitHeight();
  }
}


void ProgressDialogRunner::Run(CProject& project, TreeNode& node, TEngineBase& engine) {
  // Nothing starts when the build has no steps, as without a window.
  cancelled_ = false;
  if (project.BuildStepCount <= 0) return;
  TdlgProgress dialog(parent_, build_sound_, sound_);
  if (on_dialog_) on_dialog_(dialog);
  dialog.SetBuild(&project, &node, &engine);
  RunModal(dialog);
  // After Cancel the dialog may close while the engine finishes its image:
  // its last reports and its end still reach the hidden dialog.
  engine.WaitFor();
  cancelled_ = dialog.Cancelled();
}

}  // namespace glx
