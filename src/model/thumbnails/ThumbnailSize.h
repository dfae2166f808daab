#pragma once
// The size of a thumbnail: the picture fitted into a square of side limit,
// keeping its shape. The caller shrinks to it, which never enlarges.

#include "model/imaging/Image.h"

namespace glx {

// The longer side becomes limit, the other follows; (0, 0) for an empty size.
ImageSize FitThumbnailSize(ImageSize size, int limit);

}  // namespace glx
