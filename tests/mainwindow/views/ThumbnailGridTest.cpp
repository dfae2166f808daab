// The right-hand pane's rules on plain values: columns and places of the
// grid, the drop index, the selection, and where a single image stands.

#include <gtest/gtest.h>

#include "mainwindow/views/CropEdit.h"
#include "mainwindow/views/ImageFit.h"
#include "mainwindow/views/ThumbnailGrid.h"

namespace glx {
namespace {

// Caption height 28: rows step 140 pixels, columns 128.
const GridMetrics kGrid{};

TEST(ThumbnailGrid, ColumnsUseTheArrangementsStep) {
  struct Case {
    int width;
    int columns;
  };
  // n columns need 8 + (n - 1) * 128 + 108 pixels.
  for (const Case& c : std::vector<Case>{{0, 1}, {115, 1}, {243, 1}, {244, 2}, {500, 4}, {499, 3}}) {
    EXPECT_EQ(CalcThumbnailColumns(kGrid, c.width), c.columns) << c.width;
    const GridPoint last = CellPosition(kGrid, c.columns, c.columns - 1);
    if (c.columns > 1) {
      EXPECT_LE(last.X + kGrid.CellSide(), c.width) << c.width;
    }
  }
}

TEST(ThumbnailGrid, CellsStandInRowsOfTheColumnCount) {
  EXPECT_EQ(CellPosition(kGrid, 3, 0), (GridPoint{8, 8}));
  EXPECT_EQ(CellPosition(kGrid, 3, 2), (GridPoint{8 + 2 * 128, 8}));
  EXPECT_EQ(CellPosition(kGrid, 3, 4), (GridPoint{8 + 128, 8 + 140}));
  EXPECT_EQ(CaptionPosition(kGrid, {8, 8}), (GridPoint{8, 8 + 104 + 4}));
}

TEST(ThumbnailGrid, NewNdxPicksTheInsertionIndex) {
  // 7 cells in 3 columns: rows 0-2, 3-5, 6; the extent 400 x 500.
  const auto all = [](int) { return true; };
  const int rowBottom = 8 + 104 + 28 + 8;  // 148
  struct Case {
    GridPoint p;
    int index;
    const char* what;
  };
  for (const Case& c : std::vector<Case>{
           {{2, 20}, 0, "gap before the first cell"},
           {{60, 60}, 0, "on the first cell"},
           {{150, 60}, 1, "on the second cell"},
           {{380, 60}, 3, "right of the first row's last cell"},
           {{115, rowBottom + 10}, 4, "gap before the second row's second cell"},
           {{200, 2 * rowBottom}, 7, "right of the last cell"},
           {{50, 450}, 7, "below all rows"},
           {{50, 600}, -1, "outside the extent"},
       })
    EXPECT_EQ(NewNdx(kGrid, 3, 7, all, c.p, 400, 500), c.index) << c.what;
  // Cells 5 and 6 have no picture yet: nothing past cell 4.
  const auto firstFive = [](int i) { return i < 5; };
  EXPECT_EQ(NewNdx(kGrid, 3, 7, firstFive, {50, 450}, 400, 500), 4);
  EXPECT_EQ(NewNdx(kGrid, 3, 7, firstFive, {60, 60}, 400, 500), 0);
}

TEST(ThumbnailGrid, ClicksChangeTheSelection) {
  struct Step {
    int cell;
    int flags;
    std::string selected;  // after the click, one character per cell
    int anchor;
    bool alone;
  };
  const std::vector<Step> steps{
      {2, 0, "--x---", 2, true},
      {4, kShiftFlag, "--xxx-", 4, false},
      {0, kShiftFlag, "xxxxx-", 0, false},    // from the anchor backwards
      {1, kCtrlFlag, "x-xxx-", 0, false},     // toggles, the anchor stays
      {5, kCtrlFlag, "x-xxxx", 0, false},
      {0, kShiftFlag, "x-----", 0, false},    // Shift on the anchor: the anchor alone
      {0, kCtrlFlag, "------", 0, false},     // the last one unselected
      {3, kShiftFlag, "---x--", 3, true},     // Shift without a selection
      {1, kShiftFlag | kCtrlFlag, "-x-x--", 3, false},
  };
  ThumbnailSelection selection;
  selection.Selected.assign(6, false);
  for (size_t n = 0; n < steps.size(); ++n) {
    const Step& s = steps[n];
    EXPECT_EQ(selection.Click(s.cell, s.flags), s.alone) << "step " << n;
    std::string shown;
    for (bool on : selection.Selected) shown += on ? 'x' : '-';
    EXPECT_EQ(shown, s.selected) << "step " << n;
    EXPECT_EQ(selection.Count, static_cast<int>(std::count(shown.begin(), shown.end(), 'x')));
    EXPECT_EQ(selection.Anchor, s.anchor) << "step " << n;
  }
}

TEST(ImageFit, CalcPosToFitFillsOneSide) {
  struct Case {
    QRect area;
    QSize size;
    int parentWidth;
    QRect expected;
    const char* what;
  };
  for (const Case& c : std::vector<Case>{
           {{0, 0, 200, 400}, {400, 200}, 200, {4, 152, 192, 96}, "wide image, tall view"},
           {{0, 0, 400, 200}, {200, 400}, 400, {152, 4, 96, 192}, "tall image, wide view"},
           {{0, 0, 400, 200}, {800, 200}, 400, {4, 51, 392, 98}, "very wide image, wide view"},
           {{0, 0, 300, 300}, {0, 50}, 300, {4, 77, 292, 146}, "no width counts as 100"},
       }) {
    EXPECT_EQ(CalcPosToFit(c.area, c.size, 4, c.parentWidth), c.expected) << c.what;
  }
}

TEST(ImageFit, CalcPosScaledCentresWhatIsSmaller) {
  EXPECT_EQ(CalcPosScaled({100, 50}, 100, {300, 200}), QRect(100, 75, 100, 50));
  EXPECT_EQ(CalcPosScaled({1000, 50}, 50, {300, 200}), QRect(0, 87, 500, 25));
  EXPECT_TRUE(CalcPosScaled({10, 1}, 10, {300, 200}).isEmpty());  // below one pixel
}

TEST(CropEdit, HitTestCropFindsEdgesCornersAndInside) {
  const CropBox r{100, 100, 200, 160};
  struct Case {
    int x, y;
    CropZone zone;
  };
  for (const Case& c : std::vector<Case>{
           {150, 130, CropZone::Inside},     {101, 130, CropZone::Left},
           {101, 101, CropZone::TopLeft},    {101, 159, CropZone::BottomLeft},
           {199, 130, CropZone::Right},      {199, 99, CropZone::TopRight},
           {199, 161, CropZone::BottomRight}, {150, 102, CropZone::Top},
           {150, 158, CropZone::Bottom},     {203, 102, CropZone::TopRight},
           {150, 50, CropZone::New},         {97, 130, CropZone::New},
           {104, 104, CropZone::Left},       {105, 105, CropZone::Inside},
       })
    EXPECT_EQ(HitTestCrop(r, c.x, c.y), c.zone) << c.x << "," << c.y;
  // A rectangle too thin for an inside: the later corner test wins.
  EXPECT_EQ(HitTestCrop({100, 100, 200, 103}, 101, 101), CropZone::BottomLeft);
}

TEST(CropEdit, DragsClampAndMovesStopPerAxis) {
  const CropBox r{10, 10, 50, 40};
  EXPECT_EQ(DragCrop(r, CropZone::Left, -5, 0, 0, 0, 100, 80), (CropBox{0, 10, 50, 40}));
  EXPECT_EQ(DragCrop(r, CropZone::BottomRight, 120, 90, 0, 0, 100, 80), (CropBox{10, 10, 100, 80}));
  EXPECT_EQ(DragCrop(r, CropZone::New, 120, -3, 0, 0, 100, 80), (CropBox{10, 10, 120, -3}));
  // Against the left edge the move stops there, the vertical part goes on.
  EXPECT_EQ(DragCrop(r, CropZone::Inside, 0, 0, -15, 5, 100, 80), (CropBox{10, 15, 50, 45}));
  EXPECT_EQ(NormalizeRect({50, 40, 10, 10}), (CropBox{10, 10, 50, 40}));
}

TEST(CropEdit, AMovedRectangleKeepsItsImageSize) {
  // A cell of 300 x 200 shows a 1000 x 667 image: rounding would change
  // the size, a move keeps it and stays inside the image.
  const CropRect old{100, 100, 433, 400};
  const CropRect moved = CellToCrop({200, 150, 300, 200}, 300, 200, 1000, 667, old, false);
  EXPECT_EQ(moved.Width(), old.Width());
  EXPECT_EQ(moved.Height(), old.Height());
  EXPECT_EQ(moved.Right, 1000);
  EXPECT_EQ(moved.Bottom, 667);
  EXPECT_EQ(CellToCrop({30, 20, 150, 100}, 300, 200, 1000, 667, old, true), (CropRect{100, 67, 500, 334}));
  EXPECT_EQ(CropStatusText({50, 40, 10, 10}), " Crop = 10, 10, 50, 40, (40 x 30)");
}

}  // namespace
}  // namespace glx
