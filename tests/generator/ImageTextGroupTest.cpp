/*
 * Tests TImageTextGroup, which works out the sizes of the image box, the text block and the group
 * around them from the project's image and text frames, the image placement and the folder's
 * largest child size, and writes their CSS and markup. Frame builds a TDivData with equal sides.
 * The fixture gives a 600 x 400 image in a frame with margin 10, padding 5 and border 1. Each test
 * sets the project and then constructs the group it checks.
 */
#include "generator/pages/ImageTextGroup.h"

#include "PageFixture.h"

namespace glx {
namespace {

using test::PageWriterTest;

// Every side gets the same margin, padding and border width, with centred alignment and a fixed
// colour.
TDivData Frame(int16_t margin, int16_t padding, int16_t border, uint8_t style) {
  TDivData d;
  d.Margin = {margin, margin, margin, margin, BlockAlign::Centre};
  d.Padding = {padding, padding, padding, padding, BlockAlign::Centre};
  d.Border.Left = d.Border.Top = d.Border.Right = d.Border.Bottom = border;
  d.Border.Style = style;
  d.Border.Colour = 0x0000FF;
  return d;
}

class ImageTextGroupTest : public PageWriterTest {
 protected:
  void SetUp() override {
    PageWriterTest::SetUp();
    folder = sub->Data();
    folder->MaxChildWidth = 600;
    folder->MaxChildHeight = 400;
    project.ImageFloat = ImageFloatKind::None;
    project.ImageDiv = Frame(10, 5, 1, 1);
    // A text block whose outer size is 500 x 120.
    project.TextDiv = Frame(5, 5, 0, 0);
    // 480 plus margins 5 + 5 and paddings 5 + 5 gives 500, and 100 plus the same 20 gives 120.
    project.VerticalTextArea = {480, 100, false, false};
    project.SideTextArea = {480, 100, false, false};
  }
  CNodeData* folder = nullptr;
};

// The image group is 600 + 2·10 + 2·5 + 2·1 = 632 by 432. Stacked, it is 632 wide and 432 + 120 =
// 552 high; side by side, it is 632 + 500 = 1132 wide. With border style 0, the border counts for
// nothing, giving 630 x 430. Placement 7 leaves the group 0 x 0 but keeps the image group's size.
TEST_F(ImageTextGroupTest, Sizes) {
  const struct {
    int8_t position;
    uint8_t imageBorderStyle;
    PixelSize imageGroup;
    PixelSize group;
  } cases[] = {
      {0, 1, {632, 432}, {632, 552}},  // stacked
      {2, 1, {632, 432}, {632, 552}},
      {1, 1, {632, 432}, {1132, 432}},  // side by side
      {3, 1, {632, 432}, {1132, 432}},
      {0, 0, {630, 430}, {630, 550}},  // no border style: stored widths count 0
      {7, 1, {632, 432}, {0, 0}},      // no placement
  };
  for (const auto& c : cases) {
    project.ImagePosition = static_cast<Placement>(c.position);
    project.ImageDiv.Border.Style = c.imageBorderStyle;
    TImageTextGroup group(project, *folder);
    EXPECT_EQ(group.GetImageGroupSize(), c.imageGroup) << int(c.position) << " " << int(c.imageBorderStyle);
    EXPECT_EQ(group.GetGroupSize(), c.group) << int(c.position) << " " << int(c.imageBorderStyle);
  }
}

TEST_F(ImageTextGroupTest, MinimumSizeRaisesTheGroup) {
  project.ImagePosition = Placement::Above;
  TImageTextGroup group(project, *folder);
  // A minimum only raises: the width becomes 900, and the height stays 552 because 100 is smaller.
  group.SetMinSize(900, 100);
  EXPECT_EQ(group.GetGroupSize(), (PixelSize{900, 552}));
}

TEST_F(ImageTextGroupTest, AutomaticWidthTakesTheImageGroupLessTheTextFrame) {
  project.ImagePosition = Placement::Above;
  project.TextDiv = Frame(3, 4, 2, 1);
  // The third field asks for an automatic width, so the given 10 is replaced. The text block takes
  // the image's margins in its layout, while its CSS keeps its own 3px and centres it with auto.
  project.VerticalTextArea = {10, 100, true, false};
  TImageTextGroup group(project, *folder);
  // 632 less margins 10 + 10 (the image's), paddings 4 + 4, borders 2 + 2.
  EXPECT_EQ(group.TextLayout.Posize.Width, 600);
  EXPECT_EQ(group.TextLayout.Margin.Left, 10);
  EXPECT_EQ(group.TextLayout.Margin.Right, 10);
  const std::string style = group.GetStyleText();
  EXPECT_NE(style.find("  width: 600px;\n  height: 100px;\n  margin: 3px auto 3px auto;"), std::string::npos);
}

TEST_F(ImageTextGroupTest, AutomaticHeightBesideTheImageTakesTheImageGroupLessTheTextFrame) {
  project.ImagePosition = Placement::Right;
  project.TextDiv = Frame(3, 4, 2, 1);
  // The fourth field asks for an automatic height. The width of 200 is kept, and the group adds 18
  // for the text frame: margins 3 + 3, paddings 4 + 4 and borders 2 + 2.
  project.SideTextArea = {200, 10, false, true};
  TImageTextGroup group(project, *folder);
  // 432 less margins 10 + 10 (the image's), paddings 4 + 4, borders 2 + 2.
  EXPECT_EQ(group.TextLayout.Posize.Height, 400);
  EXPECT_EQ(group.TextLayout.Posize.Width, 200);
  EXPECT_EQ(group.TextLayout.Margin.Left, 3);
  EXPECT_EQ(group.GetGroupSize(), (PixelSize{632 + 200 + 18, 432}));
}

TEST_F(ImageTextGroupTest, EmptyTextAreaWritesAClearedTextBlock) {
  project.ImagePosition = Placement::Above;
  // A zero-width area still writes the text rule, with all sizes zero and no border, and adds
  // nothing to the group.
  project.VerticalTextArea = {0, 100, false, false};
  TImageTextGroup group(project, *folder);
  const std::string style = group.GetStyleText();
  EXPECT_NE(style.find(".GS_IMGTEXT\n{\n  display: block;\n  position: relative;\n  float: none;\n"
                       "  overflow: auto;\n  text-align: left;\n  left: 0px;\n  top: 0px;\n  width: 0px;\n"
                       "  height: 0px;\n  margin: 0px 0px 0px 0px;\n  padding: 0px 0px 0px 0px;\n"
                       "  border-width: 0px 0px 0px 0px;\n  border-color: #000000;\n  border-style: none;\n}\n"),
            std::string::npos);
  EXPECT_EQ(group.GetGroupSize(), (PixelSize{632, 432}));
}

TEST_F(ImageTextGroupTest, GroupFloatFollowsTheBarSide) {
  const struct {
    int8_t type;
    const char* groupFloat;
  } cases[] = {{0, "right"}, {1, "none"}, {2, "left"}, {3, "none"}};
  for (const auto& c : cases) {
    project.ExhibitType = static_cast<ExhibitKind>(c.type);
    TImageTextGroup group(project, *folder);
    EXPECT_EQ(group.GroupCssFloat, c.groupFloat) << int(c.type);
  }
}

TEST_F(ImageTextGroupTest, StyleAndMarkupMatchGolden) {
  project.ImageCaptionFont.SetFace("Verdana");
  project.ImageCaptionFont.Bold = true;
  project.ImageCaptionFont.Colour = 0x0000FF;
  project.ImageDiv.Margin.Alignment = BlockAlign::Left;
  std::string out;
  // The golden file holds the markup and style for placements 0 and 1, then for the floating
  // layout.
  for (int8_t position : {0, 1}) {
    project.ImagePosition = static_cast<Placement>(position);
    TImageTextGroup group(project, *folder);
    out += group.GetMarkup() + "----\n" + group.GetStyleText() + "====\n";
  }
  // Floating left beside the text on the left: the image sits inside the
  // text block and floats left; there is no group or image-group rule.
  project.ImageFloat = ImageFloatKind::Left;
  project.ImagePosition = Placement::Left;
  project.FloatTextArea = {200, 100, false, false};
  TImageTextGroup floating(project, *folder);
  out += floating.GetMarkup() + "----\n" + floating.GetStyleText();
  // 600 x 400 plus the image frame (32) and a scroll bar (17), plus the
  // text block's own frame (20).
  EXPECT_EQ(floating.GetGroupSize(), (PixelSize{669, 452}));
  ExpectGolden("image_text_group.txt", out);
}

TEST_F(ImageTextGroupTest, PlacementOutsideTheFourSidesHasNoInnerBoxes) {
  // A placement outside the four sides writes only the empty outer group.
  project.ImagePosition = static_cast<Placement>(9);
  TImageTextGroup group(project, *folder);
  EXPECT_EQ(group.GetMarkup(), "<DIV class=\"GS_IMGTXTGRP\">\n</DIV>\n");
}

}  // namespace
}  // namespace glx
