/*
 * Holds the geometry of crop editing, with no widget state. The cell calls HitTestCrop while
 * hovering to choose a zone and DragCrop on each move of a drag. It stores the result in image
 * pixels through CellToCrop and draws the stored crop after scaling it back with CropToCell. Both
 * conversions scale with MulDiv, each by the ratio of the two sizes.
 */
#include "mainwindow/views/CropEdit.h"

#include <algorithm>
#include <utility>

#include "platform/MulDiv.h"

namespace glx {

// Example: for the box (10, 10, 100, 80), the point (12, 50) is Left, (12, 79) is BottomLeft, (50,
// 50) is Inside and (200, 200) is New. The left band is tested before the right, and the top
// before the bottom, so the first test wins where bands overlap on a small box.
CropZone HitTestCrop(const CropBox& r, int x, int y) {
  const int l = r.Left, t = r.Top, rt = r.Right, b = r.Bottom;
  if (l + 4 < x && x < rt - 4 && t + 4 < y && y < b - 4) return CropZone::Inside;
  const bool alongSides = t - 2 < y && y < b + 5;
  const bool alongEnds = l - 2 < x && x < rt + 5;
  if (l - 2 < x && x < l + 5 && alongSides) {
    if (y > b - 3) return CropZone::BottomLeft;
    return y < t + 3 ? CropZone::TopLeft : CropZone::Left;
  }
  if (rt - 5 < x && x < rt + 2 && alongSides) {
    if (y > b - 3) return CropZone::BottomRight;
    return y < t + 3 ? CropZone::TopRight : CropZone::Right;
  }
  if (t - 2 < y && y < t + 5 && alongEnds) {
    if (x > rt - 3) return CropZone::TopRight;
    return x < l + 3 ? CropZone::TopLeft : CropZone::Top;
  }
  if (b - 5 < y && y < b + 2 && alongEnds) {
    if (x > rt - 3) return CropZone::BottomRight;
    return x < l + 3 ? CropZone::BottomLeft : CropZone::Bottom;
  }
  return CropZone::New;
}

// Edges and corners take the pointer clamped to the cell, while a new rectangle takes it raw. The
// max with 0 keeps std::clamp's upper bound from falling below its lower one. Example: in a cell
// 100 wide, a box from x 90 to 98 moved by dx 5 would reach 103, so dx becomes 0 while dy still
// applies.
CropBox DragCrop(CropBox r, CropZone zone, int x, int y, int dx, int dy, int width, int height) {
  const int cx = std::clamp(x, 0, std::max(width, 0));
  const int cy = std::clamp(y, 0, std::max(height, 0));
  switch (zone) {
    case CropZone::New: r.Right = x; r.Bottom = y; break;
    case CropZone::Left: r.Left = cx; break;
    case CropZone::Top: r.Top = cy; break;
    case CropZone::Right: r.Right = cx; break;
    case CropZone::Bottom: r.Bottom = cy; break;
    case CropZone::TopLeft: r.Left = cx; r.Top = cy; break;
    case CropZone::TopRight: r.Right = cx; r.Top = cy; break;
    case CropZone::BottomLeft: r.Left = cx; r.Bottom = cy; break;
    case CropZone::BottomRight: r.Right = cx; r.Bottom = cy; break;
    case CropZone::Inside:
      if (r.Left + dx < 0 || r.Right + dx > width) dx = 0;
      if (r.Top + dy < 0 || r.Bottom + dy > height) dy = 0;
      r = {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
      break;
  }
  return r;
}

CropBox NormalizeRect(CropBox r) {
  if (r.Right < r.Left) std::swap(r.Left, r.Right);
  if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
  return r;
}

CropBox CropToCell(const CropRect& crop, int cellWidth, int cellHeight, int imageWidth, int imageHeight) {
  return {MulDiv(crop.Left, cellWidth, imageWidth), MulDiv(crop.Top, cellHeight, imageHeight),
          MulDiv(crop.Right, cellWidth, imageWidth), MulDiv(crop.Bottom, cellHeight, imageHeight)};
}

CropRect CellToCrop(const CropBox& r, int cellWidth, int cellHeight, int imageWidth, int imageHeight,
                    const CropRect& old, bool resized) {
  CropRect crop{MulDiv(r.Left, imageWidth, cellWidth), MulDiv(r.Top, imageHeight, cellHeight),
                MulDiv(r.Right, imageWidth, cellWidth), MulDiv(r.Bottom, imageHeight, cellHeight)};
  if (resized) return crop;
  // A moved rectangle keeps its size in image pixels whatever the rounding.
  crop.Right = crop.Left + old.Width();
  // Example: for an image 3000 high, an old height of 1000 and a top of 2003 give a bottom of
  // 3003. The loop below steps both back 3, to 2000 and 3000, and it stops at top 0 when the box
  // is taller than the image.
  crop.Bottom = crop.Top + old.Height();
  while (crop.Bottom > imageHeight && crop.Top >= 1) --crop.Top, --crop.Bottom;
  while (crop.Right > imageWidth && crop.Left >= 1) --crop.Left, --crop.Right;
  return crop;
}

// The stored crop may be reversed while a new rectangle is dragged up or left, so it is normalised
// only for display.
QString CropStatusText(const CropRect& r) {
  const CropBox n = NormalizeRect({r.Left, r.Top, r.Right, r.Bottom});
  return QString::asprintf(" Crop = %d, %d, %d, %d, (%d x %d)", n.Left, n.Top, n.Right, n.Bottom,
                           n.Right - n.Left, n.Bottom - n.Top);
}

}  // namespace glx
