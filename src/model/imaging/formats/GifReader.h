#pragma once
// GIF decoding through giflib: the first frame drawn on the logical screen
// as 24-bit RGB (transparent pixels take the background colour). GIFs are
// read for display and sizes only; they are never written.

#include <span>

#include "model/imaging/pixels/Picture.h"

namespace glx {

bool ReadGifHeader(std::span<const uint8_t> file, ImageHeader& header);
bool ReadGif(std::span<const uint8_t> file, Picture& picture);

}  // namespace glx
