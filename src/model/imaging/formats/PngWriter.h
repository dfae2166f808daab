#pragma once
// PNG encoding through libpng. A palette picture keeps its palette (and
// transparency) and is packed back to its file depth when its indices fit;
// a grey picture likewise.

#include <cstdint>
#include <vector>

#include "model/imaging/pixels/Picture.h"

namespace glx {

bool WritePng(std::vector<uint8_t>& out, const Picture& picture);

}  // namespace glx
