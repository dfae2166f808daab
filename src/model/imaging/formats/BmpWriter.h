#pragma once
// Our own BMP encoder with a 40-byte info header, rows bottom-up: 8-bit
// pictures with their palette (grey gets a grey ramp), 24-bit, and 32-bit
// with alpha in the fourth byte. Grey with alpha is written as 32-bit.

#include <cstdint>
#include <vector>

#include "model/imaging/pixels/Picture.h"

namespace glx {

bool WriteBmp(std::vector<uint8_t>& out, const Picture& picture);

}  // namespace glx
