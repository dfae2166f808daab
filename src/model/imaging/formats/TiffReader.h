#pragma once
// TIFF decoding through libtiff, first page only. 8-bit grey, palette (1 to
// 8-bit indices, widened), grey with alpha, RGB and RGBA strips are read at
// their own layout; everything else (tiles, planes, 16 bits, CMYK, YCbCr,
// old JPEG) through libtiff's RGBA reader into 24 or 32 bits.

#include <span>

#include "model/imaging/pixels/Picture.h"

namespace glx {

bool ReadTiffHeader(std::span<const uint8_t> file, ImageHeader& header);
// With whole, a page whose data runs past the end of the file, or that
// libtiff complains of while reading it, fails the read too, and whole
// says which.
bool ReadTiff(std::span<const uint8_t> file, Picture& picture, DecodeFault* whole = nullptr);

}  // namespace glx
