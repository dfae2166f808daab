#pragma once
// The crop rectangle as the single-image view edits it: which part of the
// rectangle the pointer is over, how a drag changes it, and the conversion
// between the cell's pixels and the image's own pixels, in which the
// node's record keeps it.

#include <QString>
#include <cstdint>

#include "model/imaging/pixels/ImageGeometry.h"

namespace glx {

// Where a point lies against the rectangle.
enum class CropZone : uint8_t {
  New = 0,  // outside: a press starts a new rectangle
  Left, Top, Right, Bottom, TopLeft, TopRight, BottomLeft, BottomRight,
  Inside,  // a drag moves the rectangle
};

struct CropBox {
  int Left = -1;
  int Top = -1;
  int Right = -1;
  int Bottom = -1;
  friend bool operator==(const CropBox&, const CropBox&) = default;
};

CropZone HitTestCrop(const CropBox& r, int x, int y);

// The rectangle after a drag to (x, y) that moved the pointer by (dx, dy),
// inside a cell of width x height: edges and corners follow the pointer,
// a move stops on an axis where it would leave the cell.
CropBox DragCrop(CropBox r, CropZone zone, int x, int y, int dx, int dy, int width, int height);

// Right not left of left, bottom not above top.
CropBox NormalizeRect(CropBox r);

// The node's crop in cell pixels, for a cell of cell size showing an image
// of image size.
CropBox CropToCell(const CropRect& crop, int cellWidth, int cellHeight, int imageWidth, int imageHeight);
// The cell rectangle in image pixels. Unless resized, the rectangle keeps
// the size old had and is pushed back inside the image.
CropRect CellToCrop(const CropBox& r, int cellWidth, int cellHeight, int imageWidth, int imageHeight,
                    const CropRect& old, bool resized);

// " Crop = l, t, r, b, (w x h)" of the normalised rectangle.
QString CropStatusText(const CropRect& r);

}  // namespace glx
