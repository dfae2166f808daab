/*
 * Checks that each picture the catalogue lists loads from the compiled-in resources. That covers
 * bitmaps, cursors with their hot spots, toolbar, tree and rich-text glyphs, and the JPEG about
 * picture. Unknown names must load as nothing. PictureSheet lays the loaded glyphs out enlarged.
 * The test saves that sheet, the splash and the about picture as screenshots for a person to look
 * at.
 */
#include "gui/pictures/Pictures.h"

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>

#include "Screenshot.h"
#include "gui/pictures/ImageBridge.h"
#include "gui/pictures/PictureCatalogue.h"

namespace glx {
namespace {

// A sheet of every picture, glyphs enlarged, for the screenshot.
class PictureSheet : public QWidget {
 public:
  PictureSheet() : grid_(new QGridLayout(this)) {
    setStyleSheet(QStringLiteral("background: #e8e8e8"));
  }
  void Add(const QPixmap& pixmap, int scale) {
    auto* label = new QLabel;
    label->setPixmap(pixmap.scaled(pixmap.size() * scale));
    // The grid fills rows of eight, left to right. For example, when count_ is 9 the picture goes
    // to row 9 / 8 = 1, column 9 % 8 = 1.
    grid_->addWidget(label, count_ / 8, count_ % 8);
    ++count_;
  }

 private:
  QGridLayout* grid_;
  int count_ = 0;
};

// Renders an icon at a square size, given by each glyph kind's size constant.
QPixmap Of(const QIcon& icon, int size) { return icon.pixmap(size, size); }

TEST(Pictures, EveryPictureOfTheCatalogueIsCompiledIn) {
  PictureSheet glyphs;
  for (int id : picture::kBitmaps) {
    const QPixmap bitmap = LoadBitmapResource(id);
    ASSERT_FALSE(bitmap.isNull()) << id;
    // The splash is kept off the sheet and saved on its own below.
    if (id != picture::kSplash) glyphs.Add(bitmap, 3);
  }
  EXPECT_EQ(LoadBitmapResource(picture::kSplash).size(), QSize(480, 300));
  EXPECT_EQ(LoadBitmapResource(picture::kCropped).size(), QSize(13, 13));
  EXPECT_EQ(LoadBitmapResource(picture::kExcluded).size(), QSize(14, 14));
  for (const picture::CursorSpot& spot : picture::kCursors) {
    const QCursor cursor = LoadCursorResource(spot.id);
    ASSERT_FALSE(cursor.pixmap().isNull()) << spot.id;
    EXPECT_EQ(cursor.hotSpot(), QPoint(spot.x, spot.y));
    glyphs.Add(cursor.pixmap(), 2);
  }
  for (std::string_view button : picture::kToolBarGlyphs) {
    ASSERT_FALSE(ToolBarGlyph(button).isNull()) << button;
    glyphs.Add(Of(ToolBarGlyph(button), picture::kToolBarGlyphSize), 3);
  }
  for (int index : picture::kTreeIcons) {
    ASSERT_FALSE(TreeIcon(index).isNull()) << index;
    glyphs.Add(Of(TreeIcon(index), picture::kTreeIconSize), 3);
  }
  for (int index = 0; index < picture::kRichTextGlyphCount; ++index) {
    ASSERT_FALSE(RichTextGlyph(index).isNull()) << index;
    glyphs.Add(Of(RichTextGlyph(index), picture::kRichTextGlyphSize), 3);
  }
  EXPECT_FALSE(test::SaveScreenshot(glyphs, QStringLiteral("gui-glyphs")).isEmpty());

  QLabel splash;
  splash.setPixmap(LoadBitmapResource(picture::kSplash));
  EXPECT_FALSE(test::SaveScreenshot(splash, QStringLiteral("gui-splash")).isEmpty());
  QLabel about;
  // The about picture is decoded from JPEG through CJpeg into a QImage, not loaded as a bitmap
  // resource.
  about.setPixmap(QPixmap::fromImage(CJpeg(picture::kAboutJpeg).Image()));
  EXPECT_FALSE(test::SaveScreenshot(about, QStringLiteral("gui-about-picture")).isEmpty());
}

TEST(Pictures, UnknownNamesGiveNothing) {
  EXPECT_TRUE(LoadBitmapResource(108).isNull());
  // An unknown cursor gives the arrow shape rather than a null cursor, unlike the other loaders,
  // which give a null picture or icon.
  EXPECT_EQ(LoadCursorResource(177).shape(), Qt::ArrowCursor);
  EXPECT_TRUE(ToolBarGlyph("tbbNone").isNull());
  EXPECT_TRUE(TreeIcon(2).isNull());
  EXPECT_TRUE(RichTextGlyph(9).isNull());
}

}  // namespace
}  // namespace glx
