/*
 * Shows one check box per bit of an 8-bit mask, RetainMask, which is read from and written to the
 * settings file under a record chosen by the mode. SetMode picks the instruction text and the
 * record, so it has to run before FillControls. FillControls reads the stored mask into the boxes,
 * Set Default stores the boxes' mask without closing, and done rebuilds RetainMask from the boxes
 * on every close.
 */
#include "dialogs/project/TemplateRetainDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/NamedButton.h"
#include "model/kdf/KdfException.h"
#include "model/settings/Config.h"

namespace glx {

namespace {
const PlacementSpec kRetainPlacement{cfg::kTemplateRetainPos, PlacementFields::Position,
                                     PlacementFields::PositionAndWidth, SettingsFailure::Silent};

struct Group {
  const char* name;
  const char* caption;
};
// An entry's index is its bit number, so entry 0 is bit 0; the eight entries fill a uint8_t
// exactly.
constexpr std::array<Group, 8> kGroups{{{"ckbSourceFolder", "Source folder"},
                                        {"ckbExhibitFolder", "Exhibit folder"},
                                        {"ckbHostLink", "Host link and caption"},
                                        {"ckbTitle", "Title text"},
                                        {"ckbFooter", "Footer text"},
                                        {"ckbBackground", "Background image file"},
                                        {"ckbAudio", "Slide show audio file"},
                                        {"ckbDescription", "Description"}}};

}  // namespace

TdlgTemplatesRetain::TdlgTemplatesRetain(QWidget* parent)
    : GDialog(parent, kRetainPlacement, kHelpContext), lblInstruction_(new QLabel) {
  setObjectName(QStringLiteral("dlgTemplatesRetain"));
  setWindowTitle(QStringLiteral("Templates"));
  lblInstruction_->setObjectName(QStringLiteral("lblInstruction"));
  lblInstruction_->setWordWrap(true);
  auto* group = new QGroupBox;
  group->setObjectName(QStringLiteral("gbxDialog"));
  auto* inner = new QVBoxLayout(group);
  inner->addWidget(lblInstruction_);
  for (size_t bit = 0; bit < kGroups.size(); ++bit) {
    boxes_[bit] = new QCheckBox(QString::fromLatin1(kGroups[bit].caption));
    boxes_[bit]->setObjectName(QString::fromLatin1(kGroups[bit].name));
    inner->addWidget(boxes_[bit]);
  }
  auto* ok = NamedButton("btnOk", "OK");
  ok->setDefault(true);
  auto* setDefault = NamedButton("btnSetDflt", "Set Default");
  auto* help = NamedButton("btnHelp", "Help");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(setDefault);
  buttons->addStretch();
  buttons->addWidget(help);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &GDialog::accept);
  connect(setDefault, &QPushButton::clicked, this, &TdlgTemplatesRetain::btnSetDfltClick);
  connect(help, &QPushButton::clicked, this, &GDialog::ShowContextHelp);
}

void TdlgTemplatesRetain::SetMode(int mode) {
  mode_ = mode;
  // Mode 0 asks which properties to clear before saving as a template; any other mode asks which
  // to keep.
  lblInstruction_->setText(mode == 0
                               ? QStringLiteral("Check properties in the current exhibit to clear before saving as a template:")
                               : QStringLiteral("Check properties to keep in the current exhibit:"));
}

uint32_t TdlgTemplatesRetain::MaskRecord() const {
  // Only mode 1 uses the first record; mode 0 and any other value use the second.
  return mode_ == 1 ? cfg::kTemplateRetainMask : cfg::kTemplateRetainMask2;
}

void TdlgTemplatesRetain::FillControls() {
  try {
    CConfig config;
    const uint8_t fallback = mode_ == 1 ? kLoadingDefault : kSavingDefault;
    // The record is read only when the settings file is open; otherwise RetainMask keeps the value
    // the caller set. The value read is cut to its low 8 bits.
    if (config.IsOpen()) RetainMask = static_cast<uint8_t>(config.ReadDwordId(MaskRecord(), fallback));
  } catch (const CKdfException&) {
    // The mask stays as it was.
  }
  // For example, a mask of 5 (bits 0 and 2) checks "Source folder" and "Host link and caption".
  for (size_t bit = 0; bit < boxes_.size(); ++bit) boxes_[bit]->setChecked((RetainMask >> bit) & 1);
}

void TdlgTemplatesRetain::GetMask() {
  // The mask is rebuilt from zero, so no bit outlives its unchecked box.
  RetainMask = 0;
  for (size_t bit = 0; bit < boxes_.size(); ++bit)
    if (boxes_[bit]->isChecked()) RetainMask |= static_cast<uint8_t>(1u << bit);
}

void TdlgTemplatesRetain::btnSetDfltClick() {
  GetMask();
  try {
    // Stores the boxes as the default under the current mode's record; the dialog stays open and
    // the boxes are left as they are.
    CConfig().WriteDwordId(MaskRecord(), RetainMask);
  } catch (const CKdfException&) {
    // The settings file reports its own failures.
  }
}

void TdlgTemplatesRetain::done(int result) {
  // This runs for every result, accept or reject, so RetainMask always matches the boxes at
  // closing.
  GetMask();
  GDialog::done(result);
}

}  // namespace glx
