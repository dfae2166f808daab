#include "generator/navbar/NavigationBar.h"

#include "PageFixture.h"
#include "model/project/tree/NodeData.h"
#include "platform/Format.h"

namespace glx {
namespace {

using test::PageWriterTest;

// Thumbnails of at most 100 x 100 (a.jpg 100 x 67, b.jpg 67 x 100), a
// selected border of 2, one caption row 14 high, and a ThumbnailsDiv frame
// of margins 5, paddings 2 and borders 1 without a border style: 16 across
// and 16 down. The image stands above its text.
class NavigationBarTest : public PageWriterTest {
 protected:
  void SetUp() override {
    PageWriterTest::SetUp();
    project.ThumbnailSize = 100;
    project.SelectedBorderWidth = 2;
    project.CaptionRows = 1;
    project.ThumbnailPadding = 0;
    project.ImagePosition = Placement::Above;
    project.ThumbnailCaptionFont.Size = "8pt";
    TDivData& d = project.ThumbnailsDiv;
    d.Margin.Left = d.Margin.Top = d.Margin.Right = d.Margin.Bottom = 5;
    d.Padding.Left = d.Padding.Top = d.Padding.Right = d.Padding.Bottom = 2;
    d.Border.Left = d.Border.Top = d.Border.Right = d.Border.Bottom = 1;
    d.Border.Style = 0;
    d.Posize.Width = 77;
    images_ = BuildImagesOf(root);
  }

  TNavigationBarHor Horizontal(PixelSize imageGroup = {400, 300}, PixelSize text = {400, 50}) {
    return TNavigationBarHor(project, *root->Data(), text, imageGroup, images_);
  }
  TNavigationBarVer Vertical(PixelSize imageGroup = {400, 300}, PixelSize text = {400, 50}) {
    return TNavigationBarVer(project, *root->Data(), text, imageGroup, images_);
  }

  std::vector<CNodeData*> images_;
};

TEST_F(NavigationBarTest, HorizontalBarIs118HighPlusTheScrollBarWhenTheThumbnailsOverflow) {
  ASSERT_EQ(project.ThumbnailCaptionFont.GetTextHeight(), 14);
  // The cells need 104 + 71 = 175 across.
  const struct {
    int32_t resizeTo;  // 0: not resized
    PixelSize size, outer;
    int32_t spannerHeight;
  } cases[] = {
      {0, {384, 118}, {398, 132}, 0},
      {150, {134, 135}, {148, 149}, 118},  // the spanner keeps the height it had
      {800, {784, 118}, {798, 132}, 118},
  };
  for (const auto& c : cases) {
    TNavigationBarHor bar = Horizontal();
    if (c.resizeTo != 0) bar.Resize(c.resizeTo, 999);
    EXPECT_EQ(bar.GetSize(), c.size) << c.resizeTo;
    // Borders without a style reduce the inner size but add nothing outside.
    EXPECT_EQ(bar.GetOuterSize(), c.outer) << c.resizeTo;
    EXPECT_EQ(bar.GetSpannerSize(), (PixelSize{175, c.spannerHeight})) << c.resizeTo;
    EXPECT_NE(bar.GetCellRule().find(Format("  height: %dpx;\n", c.size.Height)), std::string::npos);
    EXPECT_NE(bar.GetBarRule().find("  border-width: 1px 1px 1px 1px;\n"), std::string::npos);
  }
}

TEST_F(NavigationBarTest, HorizontalWidthFollowsThePlacementOfImageAndText) {
  const struct {
    int8_t position, floating;
    int32_t width;
  } cases[] = {
      {0, 0, 500 - 16},        // stacked: the wider of image group and text
      {2, 0, 500 - 16},
      {1, 0, 400 + 500 - 16},  // side by side: both
      {3, 0, 400 + 500 - 16},
      {0, 1, 500 - 16},        // floating: the text block holds the image
  };
  for (const auto& c : cases) {
    project.ImagePosition = static_cast<Placement>(c.position);
    project.ImageFloat = static_cast<ImageFloatKind>(c.floating);
    EXPECT_EQ(Horizontal({400, 300}, {500, 60}).GetSize().Width, c.width) << int(c.position);
  }
}

TEST_F(NavigationBarTest, CaptionRowsZeroCountsOneLineInTheCellsButNoneInTheBar) {
  project.CaptionRows = 0;
  TNavigationBarHor bar = Horizontal();
  EXPECT_EQ(bar.GetSize().Height, 104);
  EXPECT_EQ(bar.GetCellsSize(), (PixelSize{175, (67 + 4 + 14) + (100 + 4 + 14)}));
  project.ThumbnailCaption = ThumbnailCaptionKind::None;  // no captions at all
  EXPECT_EQ(Horizontal().GetCellsSize().Height, (67 + 4) + (100 + 4));
}

TEST_F(NavigationBarTest, CellPaddingSplitsSmallerHalfFirst) {
  const struct {
    int32_t padding;
    const char* horizontal;
    const char* vertical;
  } cases[] = {
      {5, "  padding: 0px 2px 0px 3px;\n", "  padding: 2px 0px 3px 0px;\n"},
      {0, "  padding: 0px 0px 0px 0px;\n", "  padding: 0px 0px 0px 0px;\n"},
      {-3, "  padding: 0px 0px 0px 0px;\n", "  padding: 0px 0px 0px 0px;\n"},
  };
  for (const auto& c : cases) {
    project.ThumbnailPadding = c.padding;
    EXPECT_NE(Horizontal().GetCellRule().find(c.horizontal), std::string::npos) << c.padding;
    const std::string vertical = Vertical().GetCellRule();
    EXPECT_NE(vertical.find(c.vertical), std::string::npos) << c.padding;
    EXPECT_NE(vertical.find("  width: 104px;\n"), std::string::npos);
  }
}

TEST_F(NavigationBarTest, VerticalBarSizeScrollBarAndListStyle) {
  const struct {
    int8_t listStyle;
    PixelSize imageGroup;
    PixelSize size;
    const char* align;
  } cases[] = {
      {0, {400, 300}, {104, 350 - 16}, "center"},        // 203 of cells fit in 350
      {0, {400, 100}, {104 + 17, 150 - 16}, "center"},   // they do not fit in 150
      {1, {400, 300}, {150 + 17, 350 - 16}, "left"},     // a list always has its scroll bar
      {2, {400, 300}, {77, 350 - 16}, "center"},         // the stored width
  };
  project.ListColumnWidth = 150;
  for (const auto& c : cases) {
    project.ThumbnailListStyle = static_cast<ThumbnailListKind>(c.listStyle);
    TNavigationBarVer bar = Vertical(c.imageGroup);
    EXPECT_EQ(bar.GetSize(), c.size) << int(c.listStyle);
    const std::string style = bar.GetStyle();
    EXPECT_NE(style.find(Format("  text-align: %s;\n", c.align)), std::string::npos);
    // No spanner goes on the page, but its rule keeps the stored width.
    EXPECT_EQ(style.rfind(".GS_NBSPANNER\n{\n  display: block;\n  position: relative;\n  left: 0px;\n  top: 0px;\n"
                          "  width: 77px;\n  height: 203px;\n}\n\n.GS_NAVCELL", 0),
              0u);
    const std::string listItem = ".GS_LISTITEM\n{\n  cursor: pointer;\n}\n";
    EXPECT_EQ(style.ends_with(listItem), c.listStyle == 1);
  }
}

TEST_F(NavigationBarTest, FloatsAndOverflowByPosition) {
  const struct {
    int8_t type;
    const char* lines;
  } cases[] = {
      {0, "  float: left;\n  overflow-x: hidden;\n  overflow-y: auto;\n"},
      {2, "  float: right;\n  overflow-x: hidden;\n  overflow-y: auto;\n"},
  };
  for (const auto& c : cases) {
    project.ExhibitType = static_cast<ExhibitKind>(c.type);
    EXPECT_NE(Vertical().GetBarRule().find(c.lines), std::string::npos) << int(c.type);
  }
  project.ExhibitType = ExhibitKind::NavBarTop;
  TNavigationBarHor bar = Horizontal();
  EXPECT_NE(bar.GetBarRule().find("  float: none;\n  overflow-x: auto;\n  overflow-y: hidden;\n"), std::string::npos);
  // A horizontal bar keeps its cells inside a spanner; an upright one does not.
  EXPECT_EQ(bar.GetMarkupStart(), "<DIV ID=\"GID_NAVBAR\" class=\"GS_NAVBAR\">\n<DIV class=\"GS_NBSPANNER\">");
  EXPECT_EQ(bar.GetMarkupEnd(), "</DIV>\n</DIV>");
  EXPECT_EQ(Vertical().GetMarkupStart(), "<DIV ID=\"GID_NAVBAR\" class=\"GS_NAVBAR\">");
}

}  // namespace
}  // namespace glx
