#pragma once
// TdlgCrop: the crop rectangle of one image typed as numbers. The six
// values are coupled (width = right - left, height = bottom - top); OK
// writes the rectangle into the image's data and, when asked, keeps it as
// the recalled crop of this run. The caller marks the project modified.

#include <cstdint>

#include "gui/Dialog.h"
#include "model/imaging/pixels/ImageGeometry.h"

class QCheckBox;
class QLabel;
class QSpinBox;

namespace glx {

class CNodeData;

// The rectangle kept for recall (F8) for the whole run; never stored.
CropRect& RecalledCrop();

// The six coupled values of the crop dialog.
class CropValues {
 public:
  void SetImageSize(int32_t width, int32_t height) {
    image_width_ = width;
    image_height_ = height;
  }
  // Ordered: left not above right, top not above bottom.
  void Open(const CropRect& rect);
  void SetLeft(int32_t left);
  void SetRight(int32_t right);
  void SetTop(int32_t top);
  void SetBottom(int32_t bottom);
  // A width beyond the image's right edge pulls left back.
  void SetWidth(int32_t width);
  void SetHeight(int32_t height);

  CropRect Rect() const { return {left_, top_, right_, bottom_}; }
  int32_t Width() const { return right_ - left_; }
  int32_t Height() const { return bottom_ - top_; }

 private:
  int32_t image_width_ = 0;
  int32_t image_height_ = 0;
  int32_t left_ = 0;
  int32_t top_ = 0;
  int32_t right_ = 0;
  int32_t bottom_ = 0;
};

class TdlgCrop : public GDialog {
 public:
  static constexpr int32_t kHelpContext = 8;

  explicit TdlgCrop(QWidget* parent = nullptr);

  // The image to crop: its size and its crop, or the recalled crop when it
  // has none.
  void SetImage(CNodeData* image);

  const CropValues& Values() const { return values_; }

 protected:
  void FillControls() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum Field { kLeft, kTop, kRight, kBottom, kWidth, kHeight, kFieldCount };

  void OnChange(Field field, int value);
  void ShowValues();
  void OnOk();

  CNodeData* image_ = nullptr;
  CropRect crop_rect_;
  CropValues values_;
  bool ready_ = false;
  QLabel* lblImageSizeValue_;
  QSpinBox* spins_[kFieldCount];
  QCheckBox* ckbRecall_;
};

}  // namespace glx
