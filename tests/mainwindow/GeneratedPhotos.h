#pragma once
// Small photo-like JPEG files for the pane's tests: a sky of its own colour
// with a sun, some portrait (every third), most landscape.

#include <QColor>
#include <cstdint>
#include <string>
#include <vector>

#include "model/imaging/Image.h"

namespace glx::test {

inline bool WriteGeneratedPhoto(const std::string& path, int n) {
  const int w = 480;
  const int h = n % 3 == 0 ? 640 : 320;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  const QColor base = QColor::fromHsv((n * 47) % 360, 160, 220);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      const bool sun = (x - w / 3) * (x - w / 3) + (y - h / 3) * (y - h / 3) < 900;
      p[0] = sun ? 255 : static_cast<uint8_t>(base.red() * y / h);
      p[1] = sun ? 230 : static_cast<uint8_t>(base.green() * (x + y) / (w + h));
      p[2] = sun ? 120 : static_cast<uint8_t>(base.blue());
    }
  CImage image;
  image.SetPixels(rgb.data(), w, h);
  return image.SaveJpeg(path, w, h, CropRect{}, kNotRotated, 90, 0, 0);
}

}  // namespace glx::test
