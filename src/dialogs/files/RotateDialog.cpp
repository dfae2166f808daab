/*
 * A dialog that turns the source files of every image flagged for rotation, one image at a time,
 * on the GUI thread. SetUp must come first: it stores the tree, project and refresher and takes
 * the flagged count, which FillControls shows and btnRotateClick needs. Rotate Images drives
 * RotateFlagged, which turns each image through a RotationRun and pumps events between images.
 * While rotating_ is set, Escape, Cancel and the close box only set escape_, which the loop reads
 * before the next image. finished_ and files_changed_ then decide whether a way out returns
 * kResultOk or kResultCancel.
 */
#include "dialogs/files/RotateDialog.h"

#include <cerrno>

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/NamedButton.h"
#include "gui/BusyCursor.h"
#include "gui/services/WindowHandle.h"
#include "model/message/Message.h"
#include "model/project/tree/ImageRotation.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "model/settings/ConfigRecords.h"
#include "platform/Format.h"
#include "platform/io/SystemError.h"

namespace glx {
namespace {

// Only the window position is kept, in the settings record cfg::kRotatePos, and a settings failure
// raises no message.
const PlacementSpec kRotatePlacement{cfg::kRotatePos, PlacementFields::Position, PlacementFields::Position,
                                     SettingsFailure::Silent};

// Zero and one have wording of their own; a count of 5 gives "There are 5 images flagged for
// rotation."
QString CountText(int32_t count) {
  if (count == 0) return QStringLiteral("There are no images flagged for rotation.");
  if (count == 1) return QStringLiteral("There is one image flagged for rotation.");
  return QString::fromStdString(Format("There are %d images flagged for rotation.", count));
}

// The end of a run's note of the photos it would not turn, each with why.
std::string RefusedText(const std::vector<std::string>& refused) {
  // The singular heading is used for exactly one entry; each entry already holds its path and its
  // indented reason, so entries are only joined by newlines.
  std::string text = refused.size() == 1 ? "This image was not rotated, and it is left as it was:"
                                          : "These images were not rotated, and they are left as they were:";
  for (const std::string& line : refused) text += "\n" + line;
  return text;
}

}  // namespace

TdlgRotate::TdlgRotate(QWidget* parent)
    : GDialog(parent, kRotatePlacement, kHelpContext),
      lblRotate_(new QLabel),
      lblProgress_(new QLabel),
      btnRotate_(NamedButton("btnRotate", "Rotate Images")),
      btnCancel_(NamedButton("btnCancel", "Cancel")) {
  setWindowTitle(QStringLiteral(" Rotate Original Images"));
  auto* frame = new QGroupBox;
  frame->setObjectName(QStringLiteral("gbxDlgRotate"));
  lblRotate_->setObjectName(QStringLiteral("lblRotate"));
  lblRotate_->setAlignment(Qt::AlignCenter);
  lblRotate_->setWordWrap(true);
  lblRotate_->setMinimumHeight(48);
  lblProgress_->setObjectName(QStringLiteral("lblProgress"));
  lblProgress_->setAlignment(Qt::AlignCenter);
  auto* help = NamedButton("btnHelp", "Help");

  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(lblRotate_);
  inner->addWidget(lblProgress_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnRotate_);
  buttons->addWidget(btnCancel_);
  buttons->addWidget(help);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(frame);
  outer->addLayout(buttons);
  setFixedSize(360, 170);

  connect(btnRotate_, &QPushButton::clicked, this, &TdlgRotate::btnRotateClick);
  connect(btnCancel_, &QPushButton::clicked, this, &TdlgRotate::btnCancelClick);
  connect(help, &QPushButton::clicked, this, &GDialog::ShowContextHelp);
}

void TdlgRotate::SetUp(NodeTree& tree, CProject* project, ThumbnailRefresher* thumbnails) {
  tree_ = &tree;
  project_ = project;
  thumbnails_ = thumbnails;
  // The count is taken once, here; btnRotateClick compares the number turned against it to choose
  // its closing text.
  flagged_count_ = static_cast<int32_t>(FindFlaggedImages(tree).size());
}

void TdlgRotate::FillControls() {
  lblRotate_->setText(CountText(flagged_count_));
  // With nothing flagged the run cannot be started, and only Cancel and Help remain.
  btnRotate_->setEnabled(flagged_count_ > 0);
}

void TdlgRotate::btnRotateClick() {
  // rotating_ blocks re-entry, which processEvents inside the run would otherwise allow through a
  // queued click.
  if (!tree_ || rotating_) return;
  const BusyCursor busy;
  btnRotate_->setEnabled(false);
  // Cancel is disabled for the run, so the Escape key (keyPressEvent) is what stops it.
  btnCancel_->setEnabled(false);
  lblRotate_->setText(QStringLiteral("Rotating Original Images,\nPress the Escape Key to cancel"));
  // Painted at once, because the run keeps control until it ends and only pumps events between
  // images.
  lblRotate_->repaint();
  // Set before the run so keyPressEvent, reject and closeEvent treat Escape and closing as a
  // request to stop.
  rotating_ = true;
  escape_ = false;
  std::vector<std::string> refused;
  const int32_t turned = RotateFlagged(refused);
  rotating_ = false;
  // Any shortfall reads as canceled, whether from Escape or from a refused image: 5 flagged with 1
  // damaged gives 4 != 5.
  lblRotate_->setText(turned != flagged_count_
                          ? QStringLiteral("Rotating Original Canceled,\nNot all flagged images were rotated.")
                          : QStringLiteral("Rotating Original Images Complete."));
  lblRotate_->repaint();
  // After a run Cancel reads Exit, and finished_ makes it close with kResultOk even when nothing
  // was turned.
  btnCancel_->setText(QStringLiteral("Exit"));
  btnCancel_->setEnabled(true);
  finished_ = true;
  if (!refused.empty()) ReportSkipped(RefusedText(refused));
}

int32_t TdlgRotate::RotateFlagged(std::vector<std::string>& refused) {
  ShowProgress(0);
  std::vector<TreeNode*> changed;
  int32_t count = 0;
  RotationRun run(project_);
  // The flagged images are looked up again here, in tree order, rather than reused from SetUp.
  for (TreeNode* node : FindFlaggedImages(*tree_)) {
    // Lets the Escape key reach keyPressEvent; escape_ is read before each image, so the image
    // being turned is always finished.
    QApplication::processEvents();
    if (escape_) break;
    // Shows how many were turned so far, so a refused image leaves the counter where it was.
    ShowProgress(count);
    const std::string path = node->Data()->GetSourcePath();
    const RotationOutcome outcome = run.Turn(*node);
    // errno is saved straight after Turn, before any string building can change it, for the
    // WriteFailed message.
    const int error = errno;
    switch (outcome) {
      case RotationOutcome::Turned:
        changed.push_back(node);
        ++count;
        break;
      case RotationOutcome::Unreadable: refused.push_back(path + "\n    the file could not be read"); break;
      case RotationOutcome::CutShort: refused.push_back(path + "\n    the file ends before its picture does"); break;
      case RotationOutcome::Damaged: refused.push_back(path + "\n    its picture data is damaged"); break;
      case RotationOutcome::Unchecked:
        refused.push_back(path + "\n    its arithmetic coding cannot be checked for damage");
        break;
      case RotationOutcome::OutOfMemory:
        refused.push_back(path + "\n    there was not enough memory to turn it");
        break;
      // These two cases raise a box each at once, during the run, and do not add to the refused
      // list.
      case RotationOutcome::WouldLose:
        ReportSkipped("This image was not rotated: turning it would lose its layers or pages.\n" + path);
        break;
      case RotationOutcome::WriteFailed:
        ReportSkipped("This image could not be rotated:\n" + path + "\n" + FormatSystemError(error));
        break;
    }
  }
  ShowProgress(count);
  // Until the project file holds the cleared marks, the journal beside it
  // keeps the next opening from turning these photos again.
  if (const SaveOutcome saved = run.Finish(); saved.Failed())
    ReportSkipped("The rotated images could not be recorded in the project file:\n" + saved.File + "\n" +
                  saved.Reason);
  // Kept true across runs, so once any file was turned reject returns kResultOk.
  files_changed_ = files_changed_ || !changed.empty();
  // Only the turned nodes are refreshed, and only when a refresher was given.
  if (thumbnails_ && !changed.empty()) thumbnails_->RefreshThumbnails(changed);
  return count;
}

void TdlgRotate::ShowProgress(int32_t done) {
  lblProgress_->setText(QString::fromStdString(Format("%d of %d", done, flagged_count_)));
  lblProgress_->repaint();
}

void TdlgRotate::ReportSkipped(const std::string& text) {
  CMessage::Box(ToWindowHandle(this), text, MsgBox::kOk | MsgBox::kIconExclamation);
}

// During a run this only asks the loop to stop; otherwise a completed run closes with kResultOk
// and an unused dialog with kResultCancel.
void TdlgRotate::btnCancelClick() {
  if (rotating_) {
    escape_ = true;
    return;
  }
  done(finished_ ? kResultOk : kResultCancel);
}

// QDialog calls this for Escape and, through its close handling, for the close box.
void TdlgRotate::reject() {
  if (rotating_) {
    escape_ = true;
    return;
  }
  // Turned files are written into the project only by the caller on 1: any
  // way out after they changed must give it, or the next build turns them
  // again.
  done(files_changed_ ? kResultOk : kResultCancel);
}

void TdlgRotate::keyPressEvent(QKeyEvent* event) {
  // Escape during a run goes no further, so the base class cannot close the dialog in the middle
  // of a run.
  if (rotating_ && event->key() == Qt::Key_Escape) {
    escape_ = true;
    return;
  }
  GDialog::keyPressEvent(event);
}

void TdlgRotate::closeEvent(QCloseEvent* event) {
  if (rotating_) {
    // Ignored, so the window stays open until the loop returns.
    event->ignore();
    return;
  }
  GDialog::closeEvent(event);
}

}  // namespace glx
