#pragma once
// The pixel size an image file's header states, (0, 0) when unreadable.
// Apart from the node records: the imaging and node-record headers cannot
// be included in one unit yet (both declare the rotation codes and CropRect).

#include <string>

#include "model/project/PixelSize.h"

namespace glx {

PixelSize ReadImageHeaderSize(const std::string& path);

}  // namespace glx
