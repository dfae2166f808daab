/*
 * Builds a fixed-size message box with three answers, each ending the dialog with its own result.
 * FillControls copies the text given to SetMessage into the label, so SetMessage has to be called
 * before that runs.
 */
#include "dialogs/project/MissingProjectDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/NamedButton.h"

namespace glx {

namespace {
// No settings record: the dialog always opens centred.
const PlacementSpec kCentred{};

}  // namespace

TdlgLameProject::TdlgLameProject(QWidget* parent)
    : GDialog(parent, kCentred, 0), lblMessage_(new QLabel) {
  setWindowTitle(QStringLiteral("Glimmerax"));
  // Only a title and a close box: no resizing, minimising or maximising.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  lblMessage_->setObjectName(QStringLiteral("lblMessage"));
  lblMessage_->setWordWrap(true);
  lblMessage_->setFixedSize(400, 110);
  lblMessage_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* open = NamedButton("btnOpen", "Open Project");
  auto* remove = NamedButton("btnDelete", "Delete Project");
  auto* cancel = NamedButton("btnCancel", "Cancel");
  cancel->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(open);
  buttons->addWidget(remove);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblMessage_);
  layout->addLayout(buttons);
  // The fixed-size constraint holds the dialog at its layout's size hint, which the 400 by 110
  // label and the button row set.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(open, &QPushButton::clicked, this, [this] { done(kResultOk); });
  connect(remove, &QPushButton::clicked, this, [this] { done(kResultDeleteProject); });
  // Cancel goes through reject, the same path as the close box, so both give the same result.
  connect(cancel, &QPushButton::clicked, this, &GDialog::reject);
}

void TdlgLameProject::FillControls() { lblMessage_->setText(message_); }

}  // namespace glx
