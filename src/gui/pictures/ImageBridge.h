#pragma once
// Pictures of the core on the screen. Pixels reach the GUI through CImage
// only (never Qt's image readers): ToQImage is the one conversion, and the
// program's JPEG pictures are decoded by the core's reader as well.

#include <QImage>
#include <QPixmap>

#include "model/imaging/Image.h"

namespace glx {

// The picture as 24-bit RGB (QImage::Format_RGB888, red first in each
// pixel); a null image when it has no pixels.
QImage ToQImage(const CImage& image);

// The picture for painting on the screen; a null pixmap when it has no
// pixels.
QPixmap CreateBitmap(const CImage& image);

// A JPEG picture of the program's resources by number (200 the picture
// window's, 201 the about box's); empty when there is no such resource or
// it cannot be decoded.
class CJpeg {
 public:
  explicit CJpeg(int resource);
  virtual ~CJpeg() = default;

  bool Empty() const { return image_.isNull(); }
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
};

}  // namespace glx
