/*
 * Tests how the navigation-bar style-sheet writer sizes the group, the prolog and the whole
 * exhibit. FixedGroup and FixedBar replace the group and bar of a TNavExhibit with fixed outer
 * sizes, so CalcGroupSize and CalcPrologSize can be checked against worked numbers. The later
 * tests build a real layout and call Write, which does the sizing and writes the sheet, or fails
 * when the folder is missing.
 */
#include "generator/navbar/NavExhibitCss.h"

#include "PageFixture.h"
#include "generator/navbar/NavExhibit.h"
#include "model/project/tree/NodeData.h"

namespace glx {
namespace {

using test::PageWriterTest;

// A group of a given outer size.
class FixedGroup : public TImageTextGroup {
 public:
  FixedGroup(CProject& project, CNodeData& folder, PixelSize size) : TImageTextGroup(project, folder), size_(size) {}
  // Returns the given size whatever images or text the group holds.
  PixelSize GetGroupSize() const override { return size_; }

 private:
  PixelSize size_;
};

// A bar of a given outer size (no frame).
class FixedBar : public TNavigationBarVer {
 public:
  FixedBar(CProject& project, CNodeData& folder, const std::vector<CNodeData*>& images, PixelSize size)
      : TNavigationBarVer(project, folder, {}, {}, images) {
    // A fresh TDivData leaves no margin, padding or border, so the outer size is just the width
    // and height set below.
    BarLayout = TDivData();
    BarLayout.Posize.Width = size.Width;
    BarLayout.Posize.Height = size.Height;
  }
};

class NavBarCssTest : public PageWriterTest {
 protected:
  void SetUp() override {
    PageWriterTest::SetUp();
    project.ThumbnailSize = 100;
    project.MaxImageWidth = project.MaxImageHeight = 400;
  }

  // The layout object of the root with the group and bar sizes given.
  std::unique_ptr<TNavExhibit> WithSizes(PixelSize group, PixelSize bar) {
    auto exhibit = std::make_unique<TNavExhibit>(project, *root->Data());
    // The group and bar are swapped in after construction; the fake bar is given the layout's own
    // Images list.
    exhibit->Group = std::make_unique<FixedGroup>(project, *root->Data(), group);
    exhibit->NavigationBar = std::make_unique<FixedBar>(project, *root->Data(), exhibit->Images, bar);
    return exhibit;
  }
};

TEST_F(NavBarCssTest, GroupTakesTheBarBesideOrAboveIt) {
  const struct {
    int8_t type;
    PixelSize bar, expected;
  } cases[] = {
      {0, {130, 380}, {630, 400}},
      {2, {130, 450}, {630, 450}},
      {1, {520, 150}, {520, 550}},
      {3, {480, 150}, {500, 550}},
  };
  for (const auto& c : cases) {
    project.ExhibitType = static_cast<ExhibitKind>(c.type);
    auto exhibit = WithSizes({500, 400}, c.bar);
    TNaveExhibitCss css(*exhibit);
    css.CalcGroupSize();
    EXPECT_EQ(css.GroupSize.Width, c.expected.Width) << int(c.type);
    EXPECT_EQ(css.GroupSize.Height, c.expected.Height) << int(c.type);
  }
}

TEST_F(NavBarCssTest, PrologTakesTheGroupLessTheTextFrameAndTheBarsVerticalFrame) {
  TDivData& text = project.TextDiv;
  text.Margin.Left = text.Margin.Top = text.Margin.Right = text.Margin.Bottom = 5;
  text.Padding.Left = text.Padding.Top = text.Padding.Right = text.Padding.Bottom = 2;
  text.Border.Left = text.Border.Top = text.Border.Right = text.Border.Bottom = 1;  // no style: still counted
  project.ThumbnailsDiv.Margin.Top = 3;
  project.ThumbnailsDiv.Border.Bottom = 4;
  auto exhibit = WithSizes({500, 400}, {130, 380});
  TNaveExhibitCss css(*exhibit);
  css.CalcPrologSize();
  // Text frame per side is margin 5 + padding 2 + border 1 = 8, so 16 across: 500 - 16 = 484.
  EXPECT_EQ(css.PrologSize.Width, 500 - 16);
  // Down, the same 16, plus the ThumbnailsDiv top margin 3 and bottom border 4, which make the 7.
  EXPECT_EQ(css.PrologSize.Height, 400 - 16 - 7);
  EXPECT_EQ(css.PrologSize.Left, 0);
  EXPECT_EQ(css.PrologSize.Top, 0);
}

TEST_F(NavBarCssTest, WideBannerWidensTheGroupBesideAnUprightBar) {
  project.ExhibitType = ExhibitKind::NavBarLeft;
  project.IncludeBanner = true;
  project.BannerAutoWidth = false;
  project.BannerWidth = 900;
  {
    TNavExhibit exhibit(project, *root->Data());
    const int32_t barWidth = exhibit.NavigationBar->GetOuterSize().Width;
    TNaveExhibitCss css(exhibit);
    ASSERT_TRUE(css.Write(*root->Data()));
    EXPECT_EQ(css.ExhibitSize.Width, 900);
    // Beside an upright bar, the group's minimum width is the banner's 900 less the bar's outer
    // width, so group and bar together fill 900.
    EXPECT_EQ(exhibit.Group->MinSize.Width, 900 - barWidth);
    EXPECT_EQ(exhibit.Group->GetGroupSize().Width, 900 - barWidth);
    EXPECT_EQ(css.GroupSize.Width, 900);
  }
  // Above the group, a horizontal bar takes the whole width instead.
  project.ExhibitType = ExhibitKind::NavBarTop;
  TNavExhibit stacked(project, *root->Data());
  TNaveExhibitCss stackedCss(stacked);
  ASSERT_TRUE(stackedCss.Write(*root->Data()));
  // Stacked, the group alone must be as wide as the banner.
  EXPECT_EQ(stacked.Group->MinSize.Width, 900);
  EXPECT_EQ(stacked.NavigationBar->GetOuterSize().Width, 900);
}

TEST_F(NavBarCssTest, SheetThatCannotBeCreatedWritesNothing) {
  // With the exhibit folder gone, the sheet file cannot be opened and Write reports false (compare
  // the page writer's test at the end of the next file).
  std::filesystem::remove_all(exhibit);
  TNavExhibit layout(project, *root->Data());
  TNaveExhibitCss css(layout);
  EXPECT_FALSE(css.Write(*root->Data()));
}

}  // namespace
}  // namespace glx
