#pragma once
// JPEG encoding through libjpeg-turbo.

#include <cstdint>
#include <vector>

#include "model/imaging/pixels/Picture.h"

namespace glx {

// The longest side a JPEG file holds: its sides are 16-bit, and libjpeg
// keeps a margin below that.
inline constexpr uint32_t kMaxJpegSide = 65500;

// Writes an 8-bit grey or 24-bit RGB picture (anything else, and a side
// longer than kMaxJpegSide, is refused) at quality 1 to 100, with the
// density when it is known. Throws std::bad_alloc when memory runs out,
// inside the library as well.
bool WriteJpeg(std::vector<uint8_t>& out, const Picture& picture, int quality);

}  // namespace glx
