#pragma once
// Transparency. A picture holds straight alpha: each colour as it is, its
// coverage beside it (a reader whose file multiplies colours by their alpha
// divides them out). A picture becomes opaque by being laid onto a matte:
// the colour it will stand on where it is shown, such as a page's
// background or a view's. Laying it onto black, or dropping the alpha,
// would show what lies under the transparent parts, which for a drawing on
// a transparent background is usually black.

#include <cstdint>

#include "model/imaging/pixels/Picture.h"

namespace glx {

// Colours have red in the low byte, then green, then blue.
inline constexpr uint32_t kWhiteMatte = 0xFFFFFF;

// The sample seen where one of coverage alpha lies over the matte's.
inline uint8_t OverMatte(uint8_t sample, uint8_t alpha, uint8_t matte) {
  return static_cast<uint8_t>((sample * alpha + matte * (255 - alpha) + 127) / 255);
}

// The matte's red, green and blue.
inline uint8_t MatteSample(uint32_t matte, uint32_t channel) {
  return static_cast<uint8_t>(matte >> (8 * channel));
}

// Divides the colours of a grey-alpha or RGBA picture whose samples are
// multiplied by their alpha (associated alpha) by that alpha.
void StraightenAlpha(Picture& picture);

}  // namespace glx
