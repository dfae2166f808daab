/*
 * Paints a picture into a rectangle, either repeated until it is covered or once at an aligned
 * place.
 */
#include "controls/BitmapPainting.h"

#include <QPainter>
#include <QPixmap>

namespace glx {

void TileBitmap(const QPixmap& bitmap, QPainter& painter, const QRect& rect) {
  if (bitmap.isNull()) return;
  // A 30-pixel-wide picture over a width of 100 starts tiles at x 0, 30, 60 and 90, so the last
  // one reaches past the width.
  for (int y = 0; y < rect.height(); y += bitmap.height())
    for (int x = 0; x < rect.width(); x += bitmap.width()) painter.drawPixmap(x, y, bitmap);
}

void DrawAlignedBitmap(const QPixmap& bitmap, QPainter& painter, const QRect& rect, int position) {
  if (bitmap.isNull()) return;
  int x = 0;
  if (position == 1) x = (rect.width() - bitmap.width()) / 2;
  if (position == 3) x = rect.width() - bitmap.width();
  painter.drawPixmap(x, (rect.height() - bitmap.height()) / 2, bitmap);
}

}  // namespace glx
