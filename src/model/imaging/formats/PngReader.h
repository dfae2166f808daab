#pragma once
// PNG decoding through libpng at the file's own layout: palettes stay
// indexed (1, 2 and 4-bit indices widened to a byte each), grey stays grey
// (low depths scaled to 0..255), 16-bit samples are cut to 8.

#include <span>

#include "model/imaging/pixels/Picture.h"

namespace glx {

bool ReadPngHeader(std::span<const uint8_t> file, ImageHeader& header);
// With whole, a warning about the image data fails the read too, and whole
// says what was wrong once the header had read.
bool ReadPng(std::span<const uint8_t> file, Picture& picture, DecodeFault* whole = nullptr);

}  // namespace glx
