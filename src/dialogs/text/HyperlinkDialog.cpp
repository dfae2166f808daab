#include "dialogs/text/HyperlinkDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/services/ModalRunner.h"
#include "gui/services/WidgetControl.h"
#include "model/system/desktop/Controls.h"

namespace glx {
namespace {

constexpr PlacementSpec kPlacement{TdlgHyperLink::kPlacementRecord, PlacementFields::Bounds,
                                   PlacementFields::Bounds, SettingsFailure::Silent};

// Adds a button with an object name, so it can be found by that name like the other controls.
QPushButton* AddButton(QDialogButtonBox& box, const char* name, const char* text,
                       QDialogButtonBox::ButtonRole role) {
  QPushButton* button = box.addButton(QString::fromUtf8(text), role);
  button->setObjectName(QString::fromUtf8(name));
  return button;
}

}  // namespace

TdlgHyperLink::TdlgHyperLink(QWidget* parent) : GDialog(parent, kPlacement, kHelpContext) {
  setWindowTitle(QStringLiteral("Hyperlink"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  auto* fields = new QFormLayout;
  ebxLink_ = new QLineEdit;
  ebxLink_->setObjectName(QStringLiteral("ebxLink"));
  fields->addRow(QStringLiteral("Link:"), ebxLink_);
  layout->addLayout(fields);
  layout->addStretch();

  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = AddButton(*buttons, "btnOk", "OK", QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  QPushButton* cancel = AddButton(*buttons, "btnCancel", "Cancel", QDialogButtonBox::RejectRole);
  QPushButton* help = AddButton(*buttons, "btnHelp", "Help", QDialogButtonBox::HelpRole);
  layout->addWidget(buttons);
  connect(ok, &QPushButton::clicked, this, &TdlgHyperLink::OnOk);
  connect(cancel, &QPushButton::clicked, this, &GDialog::reject);
  connect(help, &QPushButton::clicked, this, &GDialog::ShowContextHelp);

  // Resizable in width only.
  setMinimumWidth(kMinimumWidth);
  setFixedHeight(kHeight);
  resize(kMinimumWidth, kHeight);
}

void TdlgHyperLink::FillControls() {
  if (!Link.empty()) {
    ebxLink_->setText(QString::fromStdString(Link));
    ebxLink_->selectAll();
  } else {
    ebxLink_->setText(QStringLiteral("http://"));
    // Showing gives the box focus, which selects all its text, so the caret is moved in setVisible
    // after the dialog shows.
    caret_to_end_ = true;
  }
  ebxLink_->setFocus();
}

void TdlgHyperLink::setVisible(bool visible) {
  GDialog::setVisible(visible);
  // Works only for the first showing after FillControls set the flag; hiding, or a later show,
  // leaves the box as it is.
  if (!visible || !caret_to_end_) return;
  caret_to_end_ = false;
  ebxLink_->deselect();
  WidgetControl control(ebxLink_);
  MoveCaretToEnd(control);
}

void TdlgHyperLink::OnOk() {
  Link = ebxLink_->text().toStdString();
  done(kResultOk);
}

std::optional<std::string> AskHyperlink(QWidget* owner, const std::string& link) {
  TdlgHyperLink dialog(owner);
  dialog.Link = link;
  // Cancel, Escape or closing the window all give nullopt; OK with an empty box gives an empty
  // string.
  if (RunModal(dialog) != GDialog::kResultOk) return std::nullopt;
  return dialog.Link;
}

}  // namespace glx
