/*
 * Checks SetEditorTextDefaults, which gives a YwRichEdit the font of a text kind and the colour
 * shown behind that kind, both read from a CProject. The call remembers the last kind it was
 * given, across editors: giving the same kind again does nothing until another kind comes in
 * between. The fixture therefore sets None when it starts and when it ends, so that no test
 * depends on the kind an earlier one left. It fills the project with known faces, sizes and
 * colours for the kinds used.
 */
#include "controls/EditorTextDefaults.h"

#include <gtest/gtest.h>

#include "PrivateHome.h"
#include "controls/RichEdit.h"
#include "gui/pictures/Colours.h"
#include "model/project/Project.h"

namespace glx {
namespace {

class EditorTextDefaultsTest : public ::testing::Test {
 protected:
  EditorTextDefaultsTest() {
    // None is set first so that a kind left by an earlier test cannot make the first call here do
    // nothing.
    SetEditorTextDefaults(first_, TextKind::None, project_);
    project_.ImageCaptionFont.SetFace("Caption Face");
    project_.ImageCaptionFont.SetSize("14pt");
    project_.ImageCaptionFont.Bold = true;
    project_.BannerFont.SetFace("Banner Face");
    project_.ExhibitBackground.Colour = 0x00102030;
    project_.ExhibitBackground.UseContainer = false;
    project_.BannerBackground.UseContainer = false;
    project_.BannerBackground.Colour = 0x00405060;
    project_.BannerBackground.ImageColour = 0x00708090;
    project_.BannerBackground.SetImageFile("tile.jpg");
  }
  ~EditorTextDefaultsTest() override { SetEditorTextDefaults(first_, TextKind::None, project_); }

  static QString Face(const YwRichEdit& editor) {
    return editor.DefaultFormat().fontFamilies().toStringList().value(0);
  }
  static WinColour Background(const YwRichEdit& editor) {
    return ToWinColour(editor.palette().color(QPalette::Base));
  }

  test::PrivateHome home_;
  CProject project_;
  YwRichEdit first_;
  YwRichEdit second_;
};

// The caption font's "14pt" gives a point size of 14. second_ keeps its own "arial" while
// ImageCaption is repeated and takes the caption face only after None came in between.
TEST_F(EditorTextDefaultsTest, AppliesTheKindsFontOnceUntilTheKindChanges) {
  SetEditorTextDefaults(first_, TextKind::ImageCaption, project_);
  EXPECT_EQ(Face(first_), "Caption Face");
  EXPECT_EQ(first_.DefaultFormat().fontPointSize(), 14);
  EXPECT_EQ(first_.DefaultFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(Background(first_), 0x00102030U);

  SetEditorTextDefaults(second_, TextKind::ImageCaption, project_);
  EXPECT_EQ(Face(second_), "arial");  // the same kind again: nothing
  SetEditorTextDefaults(second_, TextKind::None, project_);
  EXPECT_EQ(Face(second_), "arial");
  SetEditorTextDefaults(second_, TextKind::ImageCaption, project_);
  EXPECT_EQ(Face(second_), "Caption Face");
}

// With the default placement the banner image is tiled, and its ImageColour 0x708090 is the
// background. Once it is centred, the plain Colour 0x405060 shows; None is set first so that the
// second Banner call is applied.
TEST_F(EditorTextDefaultsTest, ATiledImageGivesItsColourAsBackground) {
  SetEditorTextDefaults(first_, TextKind::Banner, project_);
  EXPECT_EQ(Face(first_), "Banner Face");
  EXPECT_EQ(Background(first_), 0x00708090U);
  project_.BannerBackground.ImagePosition = BackgroundPlacement::Centred;
  SetEditorTextDefaults(first_, TextKind::None, project_);
  SetEditorTextDefaults(first_, TextKind::Banner, project_);
  EXPECT_EQ(Background(first_), 0x00405060U);
}

// What the page shows behind the text: a background that takes its
// container's is the exhibit's, and an exhibit's that does is the page's.
TEST_F(EditorTextDefaultsTest, ABackgroundTakingItsContainersShowsTheContainers) {
  project_.PageBackground.Colour = 0x00EEF2F4;
  project_.BannerBackground.UseContainer = true;
  SetEditorTextDefaults(first_, TextKind::Banner, project_);
  EXPECT_EQ(Background(first_), 0x00102030U);

  project_.ExhibitBackground.UseContainer = true;
  for (TextKind kind : {TextKind::Banner, TextKind::ImageCaption}) {
    SetEditorTextDefaults(first_, TextKind::None, project_);
    SetEditorTextDefaults(first_, kind, project_);
    EXPECT_EQ(Background(first_), 0x00EEF2F4U) << static_cast<int>(kind);
  }
}

}  // namespace
}  // namespace glx
