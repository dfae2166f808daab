/*
 * Edits one image's crop as six spin boxes that mirror a CropValues object. Each value change goes
 * through OnChange into CropValues, which keeps the edges, width and height consistent. ShowValues
 * then rewrites all six boxes with their signals blocked, so the rewrite does not come back into
 * OnChange. FillControls opens the rectangle that SetImage chose, so SetImage comes first. OK
 * reads the boxes back into the image's crop and, when the recall box is checked, into the
 * run-wide recalled rectangle.
 */
#include "dialogs/files/CropDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "dialogs/NamedButton.h"
#include "model/project/tree/NodeData.h"
#include "model/settings/ConfigRecords.h"

namespace glx {

namespace {
const PlacementSpec kCropPlacement{cfg::kCropPos, PlacementFields::Position, PlacementFields::Position,
                                   SettingsFailure::Silent};

}  // namespace

// A function-local static, so every crop dialog of the run shares one rectangle; SetImage falls
// back to it and OnOk overwrites it only when the recall box is checked.
CropRect& RecalledCrop() {
  static CropRect recalled;
  return recalled;
}

// Left 300 with Right 100 opens as left 100, right 300, so Width() is 200 rather than -200.
void CropValues::Open(const CropRect& rect) {
  left_ = std::min(rect.Left, rect.Right);
  right_ = std::max(rect.Left, rect.Right);
  top_ = std::min(rect.Top, rect.Bottom);
  bottom_ = std::max(rect.Top, rect.Bottom);
}

void CropValues::SetLeft(int32_t left) { left_ = left; }
void CropValues::SetRight(int32_t right) { right_ = right; }
void CropValues::SetTop(int32_t top) { top_ = top; }
void CropValues::SetBottom(int32_t bottom) { bottom_ = bottom; }

// With an 800-pixel image, left 700 and width 200, the sum 900 exceeds 800, so left becomes 600
// and right 800; the 64-bit sum keeps left plus width from overflowing.
void CropValues::SetWidth(int32_t width) {
  if (int64_t{left_} + width > image_width_) left_ = std::max(0, image_width_ - width);
  right_ = left_ + width;
}

void CropValues::SetHeight(int32_t height) {
  if (int64_t{top_} + height > image_height_) top_ = std::max(0, image_height_ - height);
  bottom_ = top_ + height;
}

TdlgCrop::TdlgCrop(QWidget* parent)
    : GDialog(parent, kCropPlacement, kHelpContext),
      lblImageSizeValue_(new QLabel(QStringLiteral("0000 x 0000"))),
      ckbRecall_(new QCheckBox(QStringLiteral("Save for recall (F8)"))) {
  setWindowTitle(QStringLiteral("Crop Image"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  lblImageSizeValue_->setObjectName(QStringLiteral("lblImageSizeValue"));
  ckbRecall_->setObjectName(QStringLiteral("ckbRecall"));
  auto* group = new QGroupBox;
  group->setObjectName(QStringLiteral("gbxCrop"));
  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel(QStringLiteral("Image Size:")), 0, 0);
  grid->addWidget(lblImageSizeValue_, 0, 1, 1, 3);
  static const char* const kNames[kFieldCount] = {"Left", "Top", "Right", "Bottom", "Width", "Height"};
  for (int field = 0; field < kFieldCount; ++field) {
    auto* spin = new QSpinBox;
    spin->setObjectName(QStringLiteral("spn%1").arg(QLatin1String(kNames[field])));
    spin->findChild<QLineEdit*>()->setObjectName(QStringLiteral("ebx%1").arg(QLatin1String(kNames[field])));
    spin->installEventFilter(this);
    spin->setRange(0, 0);
    spin->setMinimumWidth(80);
    spins_[field] = spin;
    // Left lands at row 1 column 0, Top at row 2 column 0, Right at row 1 column 2, Bottom at row
    // 2 column 2, Width at row 3 column 0 and Height at row 4 column 0; each label takes that
    // column and its box the next one.
    const int row = 1 + field % 2 + (field >= kWidth ? 2 : 0);
    const int column = (field >= kWidth ? 0 : (field / 2) * 2);
    grid->addWidget(new QLabel(QStringLiteral("%1:").arg(QLatin1String(kNames[field]))), row, column);
    grid->addWidget(spin, row, column + 1);
    connect(spin, &QSpinBox::valueChanged, this, [this, field](int value) { OnChange(Field(field), value); });
  }
  auto* clear = NamedButton("btnClear", "Clear");
  grid->addWidget(clear, 3, 3);
  grid->addWidget(ckbRecall_, 5, 0, 1, 4);
  // Signals stay on here, so each zero passes through OnChange in the order Left, Top, Right,
  // Bottom, Width, Height; a box already at 0 emits nothing.
  connect(clear, &QPushButton::clicked, this, [this] {
    for (QSpinBox* spin : spins_) spin->setValue(0);
  });

  const ClosingButtons buttons = OkCancelHelpRow("bntOk");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons.row);
  connect(buttons.ok, &QPushButton::clicked, this, &TdlgCrop::OnOk);
  connect(buttons.cancel, &QPushButton::clicked, this, &GDialog::reject);
  connect(buttons.help, &QPushButton::clicked, this, &GDialog::ShowContextHelp);
}

void TdlgCrop::SetImage(CNodeData* image) {
  if (image == nullptr) return;
  image_ = image;
  values_.SetImageSize(image->Width, image->Height);
  lblImageSizeValue_->setText(QStringLiteral("%1 x %2").arg(image->Width).arg(image->Height));
  for (Field field : {kLeft, kRight, kWidth}) spins_[field]->setMaximum(std::max(0, image->Width));
  for (Field field : {kTop, kBottom, kHeight}) spins_[field]->setMaximum(std::max(0, image->Height));
  const CropRect& crop = image->Crop;
  // A crop that is empty in either direction, such as Left 10 and Right 10, counts as none, and
  // the recalled rectangle is shown instead.
  crop_rect_ = crop.Right != crop.Left && crop.Bottom != crop.Top ? crop : RecalledCrop();
}

void TdlgCrop::FillControls() {
  // OnChange ignores every value change while ready_ is false, which holds from construction until
  // this first fill ends.
  ready_ = false;
  values_.Open(crop_rect_);
  ShowValues();
  ready_ = true;
}

void TdlgCrop::ShowValues() {
  // Each QSpinBox clamps to its range, so a value outside 0..maximum is shown at the nearer limit
  // while values_ keeps it.
  const CropRect rect = values_.Rect();
  const int32_t shown[kFieldCount] = {rect.Left, rect.Top, rect.Right, rect.Bottom, values_.Width(),
                                      values_.Height()};
  for (int field = 0; field < kFieldCount; ++field) {
    const QSignalBlocker block(spins_[field]);
    spins_[field]->setValue(shown[field]);
  }
}

// With a 640-pixel image, left 100 and right 300, typing width 600 gives 700, above 640, so left
// moves to 40 and right to 640, and ShowValues shows all three.
void TdlgCrop::OnChange(Field field, int value) {
  if (!ready_) return;
  switch (field) {
    case kLeft: values_.SetLeft(value); break;
    case kTop: values_.SetTop(value); break;
    case kRight: values_.SetRight(value); break;
    case kBottom: values_.SetBottom(value); break;
    case kWidth: values_.SetWidth(value); break;
    case kHeight: values_.SetHeight(value); break;
    case kFieldCount: break;
  }
  ShowValues();
}

bool TdlgCrop::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // Control keys have text below code 32 and arrow keys have none, so both pass and stepping
    // still works; returning true drops the key.
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // Only digits are typed; Backspace still deletes.
    if (typed.size() == 1 && typed[0].unicode() >= 32 && !(typed[0] >= u'0' && typed[0] <= u'9')) return true;
  }
  return GDialog::eventFilter(watched, event);
}

// The rectangle comes from the boxes rather than values_, so it is what was shown after clamping;
// without an image, OK only closes with the OK result.
void TdlgCrop::OnOk() {
  if (image_ != nullptr) {
    const CropRect rect{spins_[kLeft]->value(), spins_[kTop]->value(), spins_[kRight]->value(),
                        spins_[kBottom]->value()};
    image_->Crop = rect;
    if (ckbRecall_->isChecked()) RecalledCrop() = rect;
  }
  done(kResultOk);
}

}  // namespace glx
