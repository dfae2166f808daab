/*
 * Undoes associated alpha in place for grey-alpha and RGBA pictures, whose alpha is each pixel's
 * last byte.
 */
#include "model/imaging/pixels/Alpha.h"

#include <algorithm>

namespace glx {

void StraightenAlpha(Picture& picture) {
  if (picture.bitsPerPixel != 16 && picture.bitsPerPixel != 32) return;
  const uint32_t step = picture.BytesPerPixel();
  for (size_t i = 0; i + step <= picture.pixels.size(); i += step) {
    uint8_t* p = picture.pixels.data() + i;
    const unsigned alpha = p[step - 1];
    if (alpha == 255) continue;
    // Rounded division, clamped to 255: sample 64 under alpha 128 gives (16320 + 64) / 128 = 128;
    // alpha 0 leaves 0.
    for (uint32_t c = 0; c + 1 < step; ++c)
      p[c] = alpha == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (p[c] * 255u + alpha / 2) / alpha));
  }
}

}  // namespace glx
