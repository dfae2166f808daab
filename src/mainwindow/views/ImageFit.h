#pragma once
// Where the single-image view puts its picture: fitted into the view with a
// margin, or at a fixed scale, centred while it is smaller than the view.

#include <QRect>
#include <QSize>

namespace glx {

// The rectangle that fits a picture of size into area, keeping its aspect
// ratio, margin pixels from the filled sides: the filled side is centred
// across the area (the width on parentWidth, as the view stands centred
// in its parent). A zero width counts as 100.
QRect CalcPosToFit(const QRect& area, QSize size, int margin, int parentWidth);

// The picture at scale percent: its size, and its place in content
// coordinates of a view whose client area is client (centred on an axis
// where it is smaller). An empty rectangle when either side is below 1.
QRect CalcPosScaled(QSize picture, int percent, QSize client);

}  // namespace glx
