#pragma once
// Our own PSD decoder: the flattened composite of a version-1 file in
// bitmap, grey, duotone, indexed, RGB or CMYK mode at 1, 8 or 16 bits a
// sample, raw or PackBits. Grey-like modes give 8 bits a pixel (indexed with
// its 256-colour table), RGB and CMYK 24. What the composite cannot carry
// (layers, extra channels, 16-bit precision, CMYK inks) is noted in the
// picture's loss field.

#include <span>

#include "model/imaging/pixels/Picture.h"

namespace glx {

// PSD sides are at most 30000; the large-document variant is not read.
inline constexpr uint32_t kMaxPsdSide = 30000;

bool ReadPsdHeader(std::span<const uint8_t> file, ImageHeader& header);
// whole, when given, says why the composite could not be read once the
// header had: its data ends early, or does not unpack to its rows.
bool ReadPsd(std::span<const uint8_t> file, Picture& picture, DecodeFault* whole = nullptr);

}  // namespace glx
