#pragma once
// Our own PSD encoder: one flattened composite, PackBits-compressed, with
// the resolution resource when the density is known. 8-bit pictures are
// written in grey or indexed mode, 24-bit in RGB mode; alpha is dropped.

#include <cstdint>
#include <vector>

#include "model/imaging/pixels/Picture.h"

namespace glx {

bool WritePsd(std::vector<uint8_t>& out, const Picture& picture);

}  // namespace glx
