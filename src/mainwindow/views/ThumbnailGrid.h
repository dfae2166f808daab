#pragma once
// The thumbnail grid's rules, apart from its widgets: the metrics of a cell,
// the number of columns, where each cell stands, which index a drop point
// means and how a click changes the selection. Points are in content
// coordinates (scroll positions already added).

#include <functional>
#include <vector>

namespace glx {

struct GridMetrics {
  int ThumbnailSize = 100;
  int CellBorder = 4;
  int CellSize = 104;  // thumbnail size + cell border: the layout step of a cell
  int Gap = 8;         // left and top margin, vertical gap between rows
  int ColumnSpacing = 24;
  int RowGap = 8;
  int CaptionHeight = 28;  // two lines of the caption font

  // The side of a cell widget: a border on each side of the thumbnail.
  int CellSide() const { return 2 * CellBorder + ThumbnailSize; }
  int ColumnStep() const { return CellSize + ColumnSpacing; }
  int RowStep() const { return CellSize + RowGap + CaptionHeight; }
};

struct GridPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

// Columns for a client width: the arrangement's own step, so the last
// column never reaches past the client width; at least one.
int CalcThumbnailColumns(const GridMetrics& m, int clientWidth);

// Top-left corner of the cell at display position index.
GridPoint CellPosition(const GridMetrics& m, int columns, int index);
// Top-left corner of that cell's caption.
GridPoint CaptionPosition(const GridMetrics& m, GridPoint cell);

// The index a cell dropped with its centre at p takes: a point in the gap
// before a cell gives that cell, right of a row's last cell the index after
// it, below all rows the count; never beyond the last cell that has its
// picture (hasPicture). -1 for a point outside the extent.
int NewNdx(const GridMetrics& m, int columns, int count, const std::function<bool(int)>& hasPicture,
           GridPoint p, int extentWidth, int extentHeight);

// Key flags of a click.
inline constexpr int kShiftFlag = 1;
inline constexpr int kAltFlag = 2;
inline constexpr int kCtrlFlag = 4;

// The grid's selection by display position.
struct ThumbnailSelection {
  std::vector<bool> Selected;
  int Anchor = -1;
  int Count = 0;

  void Clear();
  // A click on cell with key flags: Ctrl toggles it (the anchor stays);
  // a plain click, or Shift without a selection, selects it alone and makes
  // it the anchor; Shift selects the range from the anchor to it (the
  // anchor alone when it is the anchor) and makes it the anchor. Returns
  // whether the cell became the one selected cell (its place is kept).
  bool Click(int cell, int flags);
};

}  // namespace glx
