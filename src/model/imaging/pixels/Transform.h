#pragma once
// Quarter turns and cropping, for any pixel layout (bytes move as units).

#include "model/imaging/pixels/ImageGeometry.h"
#include "model/imaging/pixels/Picture.h"

namespace glx {

bool IsRotation(int32_t code);

// Turns the picture; false (unchanged) for a code that is no rotation.
bool RotatePicture(Picture& picture, int32_t code);

// Keeps columns [left, right) and rows [top, bottom); the caller has
// clamped them inside the picture.
void CropPicture(Picture& picture, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom);
// The same into target (which may be source), source left as it was.
void CropPicture(const Picture& source, Picture& target, uint32_t left, uint32_t top,
                 uint32_t right, uint32_t bottom);

}  // namespace glx
