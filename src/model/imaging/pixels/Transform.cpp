/*
 * Turns and crops pictures of any layout by moving whole pixels of BytesPerPixel bytes.
 * RotatePicture writes each source pixel to its turned place in a new buffer and swaps the sides
 * for quarter turns. CropPicture copies row segments into a new buffer. Both swap the new pixels
 * in only once the copy is complete.
 */
#include "model/imaging/pixels/Transform.h"

#include <cstring>
#include <utility>

namespace glx {

bool IsRotation(int32_t code) {
  return code == kRotateClockwise || code == kRotateHalf || code == kRotateCounterClockwise;
}

bool RotatePicture(Picture& picture, int32_t code) {
  if (!IsRotation(code) || picture.Empty()) return false;
  const uint32_t w = picture.width, h = picture.height, bpp = picture.BytesPerPixel();
  const bool quarter = code != kRotateHalf;
  const uint32_t outWidth = quarter ? h : w;
  std::vector<uint8_t> turned(picture.pixels.size());
  for (uint32_t y = 0; y < h; ++y) {
    const uint8_t* in = picture.pixels.data() + size_t{y} * w * bpp;
    for (uint32_t x = 0; x < w; ++x) {
      uint32_t tx = 0, ty = 0;
      switch (code) {
        // Clockwise, source (x, y) goes to column h - 1 - y of row x. In a 3 x 2 picture, pixel
        // (0, 0) lands at (1, 0) of the 2 x 3 result.
        case kRotateClockwise: tx = h - 1 - y, ty = x; break;
        case kRotateHalf: tx = w - 1 - x, ty = h - 1 - y; break;
        default: tx = y, ty = w - 1 - x; break;
      }
      // outWidth is h for quarter turns, so each row of the result is found by the turned width.
      std::memcpy(turned.data() + (size_t{ty} * outWidth + tx) * bpp, in + size_t{x} * bpp, bpp);
    }
  }
  picture.pixels = std::move(turned);
  if (quarter) std::swap(picture.width, picture.height);
  return true;
}

void CropPicture(Picture& picture, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) {
  CropPicture(picture, picture, left, top, right, bottom);
}

void CropPicture(const Picture& source, Picture& target, uint32_t left, uint32_t top,
                 uint32_t right, uint32_t bottom) {
  const size_t bpp = source.BytesPerPixel();
  const size_t rowBytes = size_t{right - left} * bpp;
  std::vector<uint8_t> kept(rowBytes * (bottom - top));
  for (uint32_t y = top; y < bottom; ++y) {
    std::memcpy(kept.data() + (y - top) * rowBytes,
                source.pixels.data() + y * source.Stride() + left * bpp, rowBytes);
  }
  // kept is filled before target is touched, so target may be source. A separate target first
  // takes source's layout, palette and resolution through EmptyLike.
  if (&target != &source) target = EmptyLike(source);
  target.pixels = std::move(kept);
  target.width = right - left;
  target.height = bottom - top;
}

}  // namespace glx
