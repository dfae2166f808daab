/*
 * Checks that ToQImage and CreateBitmap carry a CImage's packed RGB rows into Qt with pixel order
 * and rows intact. It also checks that an empty picture gives null Qt images and that CJpeg loads
 * the pictures named in the catalogue.
 */
#include "gui/pictures/ImageBridge.h"

#include <gtest/gtest.h>

#include "gui/pictures/PictureCatalogue.h"

namespace glx {
namespace {

TEST(ImageBridge, PixelsKeepTheirOrderAndRows) {
  // Three pixels a row: the core packs rows, Qt pads them to four bytes.
  const uint8_t rgb[] = {
      255, 0, 0,   0, 255, 0,   0, 0, 255,    // red, green, blue
      10, 20, 30,  40, 50, 60,  70, 80, 90,
  };
  CImage image;
  image.SetPixels(rgb, 3, 2);
  const QImage qt = ToQImage(image);
  ASSERT_EQ(qt.size(), QSize(3, 2));
  const QRgb kExpected[2][3] = {{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
                                {qRgb(10, 20, 30), qRgb(40, 50, 60), qRgb(70, 80, 90)}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(qt.pixel(x, y), kExpected[y][x]) << x << "," << y;
  const QPixmap bitmap = CreateBitmap(image);
  ASSERT_EQ(bitmap.size(), QSize(3, 2));
  // The last pixel of the second row sits past the first row's padding, so it shows the rows stay
  // aligned in the pixmap too.
  EXPECT_EQ(bitmap.toImage().pixel(2, 1), qRgb(70, 80, 90));
}

TEST(ImageBridge, AnEmptyPictureGivesNothing) {
  CImage empty;
  EXPECT_TRUE(ToQImage(empty).isNull());
  EXPECT_TRUE(CreateBitmap(empty).isNull());
}

TEST(ImageBridge, JpegPicturesComeFromTheProgramsResources) {
  const CJpeg about(picture::kAboutJpeg);
  ASSERT_FALSE(about.Empty());
  EXPECT_EQ(about.Image().size(), QSize(360, 200));
  EXPECT_FALSE(CJpeg(picture::kPictureWindowJpeg).Empty());
  EXPECT_TRUE(CJpeg(202).Empty());
}

}  // namespace
}  // namespace glx
