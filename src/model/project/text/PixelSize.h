#pragma once
#include <cstdint>

namespace glx {

// A width and height in pixels, as measured texts and generated images have.
struct PixelSize {
  int32_t Width = 0;
  int32_t Height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

}  // namespace glx
