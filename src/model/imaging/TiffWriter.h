#pragma once
// TIFF encoding through libtiff: one page, LZW-compressed strips. 8-bit
// pictures as palette or grey, grey with alpha, RGB and RGBA.

#include <cstdio>

#include "model/imaging/Picture.h"

namespace glx {

bool WriteTiff(FILE* out, const Picture& picture);

}  // namespace glx
