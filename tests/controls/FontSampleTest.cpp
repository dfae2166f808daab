/*
 * Checks how font samples are painted and the two bitmap helpers. SamplePointSize reads a point
 * size from a size text, PaintFontSample draws the sample at that size or in link mode in each
 * link colour, and TileBitmap and DrawAlignedBitmap place a picture in a rectangle. Results are
 * measured on the painted pixels: InkHeight spans the rows that hold any pixel darker than mid
 * grey.
 */
#include "controls/FontSample.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "controls/BitmapPainting.h"

namespace glx {
namespace {

// The height of the ink of what was painted in black on white.
int InkHeight(const QImage& image) {
  // -1 marks that no dark pixel has been found; an image without ink then gives a height of 0, and
  // ink on rows 10 to 25 gives 16.
  int top = -1;
  int bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        if (top < 0) top = y;
        bottom = y;
      }
  return top < 0 ? 0 : bottom - top + 1;
}

// Paints the text in a font of the given size onto a 300 by 80 image, passing 0xFFFFFF as the
// background colour.
QImage Paint(const std::string& size, const QString& text = QStringLiteral("HHHH"), bool link = false) {
  QImage image(300, 80, QImage::Format_RGB32);
  CHtmlFont font;
  font.SetSize(size);
  QPainter painter(&image);
  PaintFontSample(painter, image.rect(), font, {0xFFFFFF, {}, 0}, text, link);
  return image;
}

TEST(FontSampleTest, SizeTextGivesThePointSize) {
  const struct {
    const char* text;
    int size;
  } kCases[] = {{"10pt", 10}, {"012pt", 12}, {"x", 12}, {"", 12}, {"0pt", 12}, {"1a4", 14}};
  for (const auto& test : kCases) EXPECT_EQ(SamplePointSize(test.text), test.size) << test.text;
}

// A size text without digits paints exactly as tall as 12 points, which matches the fallback to
// 12.
TEST(FontSampleTest, PaintsInTenAndTwelvePoints) {
  const int ten = InkHeight(Paint("10pt"));
  const int twelve = InkHeight(Paint("12pt"));
  EXPECT_GT(ten, 0);
  EXPECT_GT(twelve, ten);
  EXPECT_EQ(InkHeight(Paint("no digits")), twelve);
}

// The colours are WinColour values with red in the low byte. Each counts as found when one pixel
// has that channel above 200 and the other two below 60.
TEST(FontSampleTest, LinkModeShowsTheFourStatesInTheirColours) {
  QImage image(400, 80, QImage::Format_RGB32);
  CHtmlFont font;
  font.Colour = 0x0000FF;         // red
  font.VisitedColour = 0x00FF00;  // green
  font.HoverColour = 0xFF0000;    // blue
  QPainter painter(&image);
  PaintFontSample(painter, image.rect(), font, {0xFFFFFF, {}, 0}, QStringLiteral("ignored"), true);
  painter.end();
  bool red = false, green = false, blue = false;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      red |= c.red() > 200 && c.green() < 60 && c.blue() < 60;
      green |= c.green() > 200 && c.red() < 60 && c.blue() < 60;
      blue |= c.blue() > 200 && c.red() < 60 && c.green() < 60;
    }
  EXPECT_TRUE(red && green && blue);
}

// A 10-pixel tile in a 25-pixel square reaches the far corner only if it repeats. In the 100 by 30
// image, position 1 starts at 45 and position 3 at 90; every position covers rows 10 to 19 with a
// single 10-pixel copy.
TEST(BitmapPaintingTest, TilesCoverTheRectangleAndAlignedPicturesSitWhereAsked) {
  QPixmap tile(10, 10);
  tile.fill(Qt::black);
  QImage tiled(25, 25, QImage::Format_RGB32);
  tiled.fill(Qt::white);
  {
    QPainter painter(&tiled);
    TileBitmap(tile, painter, tiled.rect());
  }
  EXPECT_EQ(tiled.pixelColor(24, 24), QColor(Qt::black));

  const struct {
    int position;
    int x;
  } kCases[] = {{0, 0}, {1, 45}, {2, 0}, {3, 90}};
  for (const auto& test : kCases) {
    QImage image(100, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      DrawAlignedBitmap(tile, painter, image.rect(), test.position);
    }
    int first = -1;
    int black = 0;
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, 10) == QColor(Qt::black)) {
        if (first < 0) first = x;
        ++black;
      }
    EXPECT_EQ(first, test.x) << test.position;
    EXPECT_EQ(black, 10) << test.position;
    EXPECT_EQ(image.pixelColor(test.x, 9), QColor(Qt::white)) << test.position;
    EXPECT_EQ(image.pixelColor(test.x, 19), QColor(Qt::black)) << test.position;
  }
}

}  // namespace
}  // namespace glx
