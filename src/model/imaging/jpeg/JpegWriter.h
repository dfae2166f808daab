#pragma once
// JPEG encoding through libjpeg-turbo.

#include <cstdint>
#include <vector>

#include "model/imaging/pixels/Picture.h"

namespace glx {

// Writes an 8-bit grey or 24-bit RGB picture (anything else is refused) at
// quality 1 to 100, with the density when it is known.
bool WriteJpeg(std::vector<uint8_t>& out, const Picture& picture, int quality);

}  // namespace glx
