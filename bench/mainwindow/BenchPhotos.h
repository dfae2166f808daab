#pragma once
// The photos the window benches open: JPEGs (1600 x 1200 unless asked
// otherwise) or PNGs of gradients and a pattern that differ per number, so
// no two decode alike.

#include <cstdint>
#include <string>
#include <vector>

#include "model/imaging/Image.h"

namespace glx::bench {

// A PNG when path ends in ".png", else a JPEG.
inline void GeneratePhoto(const std::string& path, int n, int w = 1600, int h = 1200) {
  std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
      p[0] = uint8_t((x * 255 / w + n * 13) & 0xFF);
      p[1] = uint8_t((y * 255 / h + n * 7) & 0xFF);
      p[2] = uint8_t(((x ^ y) + n) & 0xFF);
    }
  CImage image;
  image.SetPixels(rgb.data(), uint32_t(w), uint32_t(h));
  if (path.ends_with(".png"))
    image.SavePng(path, uint32_t(w), uint32_t(h), kNotRotated);
  else
    image.SaveJpeg(path, w, h, {}, kNotRotated, 90, 0, 0);
}

}  // namespace glx::bench
