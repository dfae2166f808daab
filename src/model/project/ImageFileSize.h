#pragma once
// The pixel size an image file's header states, for the tree's nodes. Kept
// apart from the node records because the imaging wrapper has a crop
// rectangle type of its own under the same name.

#include <string>

#include "model/project/PixelSize.h"

namespace glx {

// (0, 0) for an unreadable or unsupported file.
PixelSize ReadImageFileSize(const std::string& path);

}  // namespace glx
