#pragma once
// Shrinking by area averaging: every output pixel is the mean of the source
// area it covers, partly covered pixels weighted by their share. Palette
// pictures are point-sampled instead, since indices cannot be averaged.

#include "model/imaging/pixels/Picture.h"

namespace glx {

// Resizes to width x height (each at most the current side, at least 1).
// False, and the picture unchanged, otherwise.
bool ShrinkPicture(Picture& picture, uint32_t width, uint32_t height);
// The same into target (which may be source), source left as it was.
bool ShrinkPicture(const Picture& source, Picture& target, uint32_t width, uint32_t height);

}  // namespace glx
