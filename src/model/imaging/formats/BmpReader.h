#pragma once
// Our own BMP decoder: Windows (40 to 124-byte) and OS/2 (12-byte) info
// headers; 1, 2, 4 and 8-bit palettes (widened to one index a byte), 16,
// 24 and 32 bits, bit-field masks, RLE4 and RLE8. 16-bit pixels become
// 24-bit RGB; 32-bit pixels keep their fourth byte as alpha.

#include <span>

#include "model/imaging/pixels/Picture.h"

namespace glx {

bool ReadBmpHeader(std::span<const uint8_t> file, ImageHeader& header);
// whole, when given, says why the rows could not be read once the headers
// had: the file ends before them.
bool ReadBmp(std::span<const uint8_t> file, Picture& picture, DecodeFault* whole = nullptr);

}  // namespace glx
