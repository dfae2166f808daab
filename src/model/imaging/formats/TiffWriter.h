#pragma once
// TIFF encoding through libtiff: one page, LZW-compressed strips. 8-bit
// pictures as palette or grey, grey with alpha, RGB and RGBA.

#include <cstdint>
#include <vector>

#include "model/imaging/pixels/Picture.h"

namespace glx {

bool WriteTiff(std::vector<uint8_t>& out, const Picture& picture);

}  // namespace glx
