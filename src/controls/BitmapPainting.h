#pragma once
// Background pictures behind samples: tiled or placed once.

#include <QRect>

class QPainter;
class QPixmap;

namespace glx {

// Copies the picture side by side and row after row from the painter's
// origin until the rectangle's width and height are covered.
void TileBitmap(const QPixmap& bitmap, QPainter& painter, const QRect& rect);

// Copies the picture once, vertically centred in the rectangle's height:
// position 1 centres it horizontally, 3 puts it at the right, 0 and 2 at the
// left; measured from the painter's origin.
void DrawAlignedBitmap(const QPixmap& bitmap, QPainter& painter, const QRect& rect, int position);

}  // namespace glx
