#pragma once
// The drop shadow: a band right of and below the picture that fades from
// black next to it to the shadow colour at its outer edge, softened by a
// blur before the picture is laid over it.

#include "model/imaging/pixels/Picture.h"

namespace glx {

// Grows a 24-bit picture by shadowWidth both ways. The colour has red in
// the low byte, then green, then blue.
void AddShadow(Picture& picture, uint32_t colour, uint32_t shadowWidth);

}  // namespace glx
