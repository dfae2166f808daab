/*
 * Layout and selection arithmetic for the thumbnail grid, worked out from GridMetrics alone.
 * Columns and cell positions follow from the column and row steps, NewNdx maps a drop point back
 * to an index, and ThumbnailSelection keeps the selected flags by display position.
 */
#include "mainwindow/views/ThumbnailGrid.h"

#include <algorithm>

namespace glx {
namespace {

bool Inside(GridPoint p, int left, int top, int right, int bottom) {
  return p.X >= left && p.X < right && p.Y >= top && p.Y < bottom;
}

}  // namespace

int CalcThumbnailColumns(const GridMetrics& m, int clientWidth) {
  // n columns need Gap + (n - 1) * step + CellSide.
  const int usable = clientWidth - m.Gap - m.CellSide();
  return std::max(1, usable < 0 ? 1 : usable / m.ColumnStep() + 1);
}

GridPoint CellPosition(const GridMetrics& m, int columns, int index) {
  columns = std::max(1, columns);
  // Index 5 in 4 columns is column 1, row 1, at (136, 148) with the default metrics.
  return {m.Gap + (index % columns) * m.ColumnStep(), m.Gap + (index / columns) * m.RowStep()};
}

GridPoint CaptionPosition(const GridMetrics& m, GridPoint cell) {
  return {cell.X, cell.Y + m.CellSize + 4};
}

int NewNdx(const GridMetrics& m, int columns, int count, const std::function<bool(int)>& hasPicture,
           GridPoint p, int extentWidth, int extentHeight) {
  int rowTop = 0;
  int rowBottom = m.Gap + m.CellSize + m.CaptionHeight + m.Gap;
  const int rowHeight = m.CellSize + m.CaptionHeight + m.Gap;
  int lastUsable = count;
  int result = -1;
  bool emptyMet = false;
  int i = 0;
  // Each cell's hit box starts at the right edge of the previous one, so the gap before a cell
  // counts as that cell. The scan stops at the first cell without a picture, and the last index it
  // may give becomes the one before that cell.
  while (i < count && result < 0 && !emptyMet) {
    int left = 0;
    int right = m.Gap + m.CellSize;
    for (int slot = 0; slot < columns && i < count && result < 0 && !emptyMet; ++slot, ++i) {
      if (!hasPicture(i)) {
        lastUsable = i - 1;
        emptyMet = true;
      }
      if (Inside(p, left, rowTop, right, rowBottom)) result = i;
      left = right;
      right = left + m.ColumnStep();
    }
    // A point right of the row's last cell gives the next index.
    if (result < 0 && Inside(p, left, rowTop, extentWidth, rowBottom)) result = i;
    rowTop = rowBottom;
    rowBottom += rowHeight;
  }
  // A point below the scanned rows gives the index after the last one scanned.
  if (result < 0 && Inside(p, 0, rowTop, extentWidth, extentHeight)) result = i;
  // -1 stays -1; any other result is capped at the last cell with a picture.
  return std::min(result, lastUsable);
}

void ThumbnailSelection::Clear() {
  std::fill(Selected.begin(), Selected.end(), false);
  Count = 0;
  Anchor = -1;
}

bool ThumbnailSelection::Click(int cell, int flags) {
  // Out-of-range cells change nothing.
  if (cell < 0 || cell >= static_cast<int>(Selected.size())) return false;
  // Ctrl without a selection falls through and acts as a plain click.
  if ((flags & kCtrlFlag) && Count > 0) {
    Selected[cell] = !Selected[cell];
    Count += Selected[cell] ? 1 : -1;
    return false;
  }
  if (!(flags & kShiftFlag) || Count == 0 || Anchor < 0) {
    Clear();
    Anchor = cell;
    Selected[cell] = true;
    Count = 1;
    return true;
  }
  // With the anchor at 2, a Shift-click on 5 selects 2 to 5 (Count 4) and moves the anchor to 5.
  const int first = std::min(cell, Anchor);
  const int last = std::max(cell, Anchor);
  Count = 0;
  for (int i = 0; i < static_cast<int>(Selected.size()); ++i) {
    Selected[i] = i >= first && i <= last;
    Count += Selected[i] ? 1 : 0;
  }
  Anchor = cell;
  return false;
}

}  // namespace glx
