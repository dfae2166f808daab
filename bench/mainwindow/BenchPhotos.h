#pragma once
// The photos the window benches open: 1600 x 1200 JPEGs of gradients and a
// pattern that differ per number, so no two decode alike.

#include <cstdint>
#include <string>
#include <vector>

#include "model/imaging/Image.h"

namespace glx::bench {

inline void GeneratePhoto(const std::string& path, int n) {
  const int w = 1600, h = 1200;
  std::vector<uint8_t> rgb(size_t{w} * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
      p[0] = uint8_t((x * 255 / w + n * 13) & 0xFF);
      p[1] = uint8_t((y * 255 / h + n * 7) & 0xFF);
      p[2] = uint8_t(((x ^ y) + n) & 0xFF);
    }
  CImage image;
  image.SetPixels(rgb.data(), w, h);
  image.SaveJpeg(path, w, h, {}, kNotRotated, 90, 0, 0);
}

}  // namespace glx::bench
