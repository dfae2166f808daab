/*
 * Computes where the single-image view places its picture, either fitted into an area with a
 * margin or scaled by a percentage and centred in the client area.
 */
#include "mainwindow/views/ImageFit.h"

#include "platform/MulDiv.h"

namespace glx {

QRect CalcPosToFit(const QRect& area, QSize size, int margin, int parentWidth) {
  const int w = area.width();
  const int h = area.height();
  const int m = 2 * margin;
  const int cx = size.width() == 0 ? 100 : size.width();
  const int cy = size.height();
  const int wh = MulDiv(h - m, cx, cy);  // the width when the height fills
  const int hw = MulDiv(w - m, cy, cx);  // the height when the width fills
  // Decides which side fills. For example, area 200x100, picture 400x100 and margin 0 give wh 400,
  // which is more than 200, so the width fills with hw 50 and top 100/2 - 50/2 = 25.
  const bool widthFills = (w <= h && hw <= h - m) || (w > h && wh > w - m);
  if (widthFills) {
    const int left = area.left() + margin;
    const int top = h / 2 - hw / 2;
    return QRect(QPoint(left, top), QSize(w - m, hw));
  }
  const int left = parentWidth / 2 - wh / 2;
  return QRect(QPoint(left, area.top() + margin), QSize(wh, h - m));
}

QRect CalcPosScaled(QSize picture, int percent, QSize client) {
  const int w = MulDiv(picture.width(), percent, 100);
  const int h = MulDiv(picture.height(), percent, 100);
  // A scale that shrinks either side below one pixel gives no rectangle.
  if (w < 1 || h < 1) return {};
  const int x = client.width() >= w ? (client.width() - w) / 2 : 0;
  const int y = client.height() >= h ? (client.height() - h) / 2 : 0;
  return QRect(x, y, w, h);
}

}  // namespace glx
