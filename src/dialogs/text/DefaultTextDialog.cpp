/*
 * Runs the dialog that puts chosen kinds of rich text back to their default format. Six kind boxes
 * and an "All" box decide, through ckbClick, whether the reset button is enabled. btnResetClick
 * calls ResetDefaultText on the tree's first node with the ticked kinds, emits TextsReset, and
 * turns Cancel into "Done" with close_result_ set to kResultOk. FillControls restores Cancel's
 * text and result and disables reset, so each showing starts with nothing reset.
 */
#include "dialogs/text/DefaultTextDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "dialogs/NamedButton.h"
#include "gui/BusyCursor.h"
#include "model/project/tree/NodeTree.h"
#include "model/settings/ConfigRecords.h"

namespace glx {
namespace {
const PlacementSpec kDefaultTextPlacement{cfg::kDefaultTextPos, PlacementFields::Position,
                                          PlacementFields::PositionAndWidth, SettingsFailure::Silent};
}  // namespace

TdlgDefaultText::TdlgDefaultText(QWidget* parent, CProject& project, const NodeTree& tree)
    : GDialog(parent, kDefaultTextPlacement, kHelpContext),
      project_(project),
      tree_(tree),
      ckbAll_(NamedCheckBox("ckbAll", "All text")),
      ckbBanner_(NamedCheckBox("ckbBanner", "Banner")),
      ckbFooter_(NamedCheckBox("ckbFooter", "Footer")),
      ckbCaption_(NamedCheckBox("ckbCaption", "Image caption")),
      ckbAnnotation_(NamedCheckBox("ckbAnnotation", "Image annotation")),
      ckbFolderCaption_(NamedCheckBox("ckbFolderCaption", "Folder caption")),
      ckbFolderAnnotation_(NamedCheckBox("ckbFolderAnnotation", "Folder annotation")),
      btnReset_(NamedButton("btnReset", "Default Text")),
      btnCancel_(NamedButton("btnCancel", "Cancel")) {
  setWindowTitle(QStringLiteral("Default Text"));
  auto* explanation = new QLabel(QStringLiteral(
      "Check the text that should be reset to its default format.\nAny special formatting will be lost."));
  explanation->setObjectName(QStringLiteral("lblDefaultText"));
  auto* help = NamedButton("btnHelp", "Help");
  // Cancel is the default button, so Enter closes the dialog without resetting anything.
  btnCancel_->setDefault(true);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 6, 6, 6);
  grid->addWidget(explanation, 0, 0, 1, 2);
  grid->addWidget(ckbAll_, 1, 0, 1, 2);
  grid->addWidget(ckbBanner_, 2, 0);
  grid->addWidget(ckbFooter_, 2, 1);
  grid->addWidget(ckbCaption_, 3, 0);
  grid->addWidget(ckbAnnotation_, 3, 1);
  grid->addWidget(ckbFolderCaption_, 4, 0);
  grid->addWidget(ckbFolderAnnotation_, 4, 1);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(btnReset_);
  row->addWidget(btnCancel_);
  row->addWidget(help);
  grid->addLayout(row, 5, 0, 1, 2);
  // The dialog takes the size its layout needs and cannot be resized by the user.
  grid->setSizeConstraint(QLayout::SetFixedSize);

  connect(ckbAll_, &QCheckBox::toggled, this, &TdlgDefaultText::ckbAllClick);
  for (QCheckBox* box : {ckbBanner_, ckbFooter_, ckbCaption_, ckbAnnotation_, ckbFolderCaption_, ckbFolderAnnotation_})
    connect(box, &QCheckBox::toggled, this, &TdlgDefaultText::ckbClick);
  connect(btnReset_, &QPushButton::clicked, this, &TdlgDefaultText::btnResetClick);
  connect(btnCancel_, &QPushButton::clicked, this, &TdlgDefaultText::reject);
  connect(help, &QPushButton::clicked, this, &GDialog::ShowContextHelp);
}

void TdlgDefaultText::FillControls() {
  btnCancel_->setText(QStringLiteral("Cancel"));
  close_result_ = kResultCancel;
  btnReset_->setEnabled(false);
}

// Escape, the close button and Cancel all end here, so after a reset every way of closing reports
// kResultOk.
void TdlgDefaultText::reject() { done(close_result_); }

void TdlgDefaultText::ckbAllClick(bool checked) {
  for (QCheckBox* box : {ckbBanner_, ckbFooter_, ckbCaption_, ckbAnnotation_, ckbFolderCaption_, ckbFolderAnnotation_}) {
    // Blocking each box's signals stops setChecked from calling ckbClick six times; ckbClick runs
    // once after the loop. While "All" is ticked, the kind boxes stay ticked and greyed, and
    // unticking "All" unticks and enables all of them.
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
    box->setEnabled(!checked);
  }
  ckbClick();
}

void TdlgDefaultText::ckbClick() {
  // A box changed after a reset puts the label back to "Cancel", but close_result_ stays
  // kResultOk, so closing still reports the earlier reset.
  btnCancel_->setText(QStringLiteral("Cancel"));
  btnReset_->setEnabled(Kinds().Any());
}

DefaultTextKinds TdlgDefaultText::Kinds() const {
  return {.Banner = ckbBanner_->isChecked(),
          .Footer = ckbFooter_->isChecked(),
          .ImageCaption = ckbCaption_->isChecked(),
          .ImageAnnotation = ckbAnnotation_->isChecked(),
          .FolderCaption = ckbFolderCaption_->isChecked(),
          .FolderAnnotation = ckbFolderAnnotation_->isChecked()};
}

void TdlgDefaultText::btnResetClick() {
  {
    // The inner block ends the busy cursor before TextsReset goes out and the editors reload their
    // texts.
    const BusyCursor busy;
    ResetDefaultText(project_, tree_.GetFirstNode(), Kinds());
  }
  Q_EMIT TextsReset();
  btnCancel_->setText(QStringLiteral("Done"));
  close_result_ = kResultOk;
  // The same reset cannot be run twice in a row; changing a box enables the button again if any
  // kind is ticked.
  btnReset_->setEnabled(false);
}

}  // namespace glx
