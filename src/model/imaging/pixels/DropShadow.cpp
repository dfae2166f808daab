/*
 * Grows a 24-bit picture by a drop shadow. AddShadow makes a canvas shadowWidth larger each way,
 * fills a right and a bottom band with the shadow colour, and lets PaintFade overwrite their inner
 * lines with darker shades. It then blurs the whole canvas and only afterwards copies the
 * picture's rows over its top-left corner, so the picture itself stays sharp. The canvas pixels
 * finally replace the picture's.
 */
#include "model/imaging/pixels/DropShadow.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace glx {

namespace {

struct Rgb {
  uint8_t red, green, blue;
};

Rgb FromColour(uint32_t colour) {
  return {uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16)};
}

// Fills [left, right) x [top, bottom) of a 24-bit picture.
void Fill(Picture& p, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom, Rgb c) {
  for (uint32_t y = top; y < bottom; ++y) {
    uint8_t* px = p.pixels.data() + y * p.Stride() + size_t{left} * 3;
    for (uint32_t x = left; x < right; ++x, px += 3) px[0] = c.red, px[1] = c.green, px[2] = c.blue;
  }
}

// The band's lines: at distance i from the picture, factor
// 1 - ((S - i) / S)^2 of the colour, 0 next to the picture.
void PaintFade(Picture& canvas, uint32_t w, uint32_t h, uint32_t s, Rgb c) {
  for (uint32_t i = 0; i < s; ++i) {
    const double d = double(i) - double(s);
    // For s = 4 the lines i = 0 to 3 get factors 0, 0.4375, 0.75 and 0.9375; a red of 200 at i = 1
    // becomes 87, since the cast below truncates.
    const double f = (double(s) - (1.0 / s) * d * d) / s;
    const Rgb ci{uint8_t(c.red * f), uint8_t(c.green * f), uint8_t(c.blue * f)};
    // Line i is an L shifted i down and right: column w + i over rows [i, h + i), then row h + i
    // over columns [i, w + i).
    Fill(canvas, w + i, i, w + i + 1, h + i, ci);
    Fill(canvas, i, h + i, w + i, h + i + 1, ci);
  }
}

// A 7-tap binomial blur, rows then columns, edges repeated.
constexpr int kTaps[7] = {1, 6, 15, 20, 15, 6, 1};  // sum 64

void Blur(Picture& p) {
  const int w = int(p.width), h = int(p.height);
  // Row-pass sums reach at most 64 x 255 = 16320, so 16 bits hold them unrounded. Indexing by (y *
  // w + x) * 3 matches the Stride() used below only because the canvas is 24-bit.
  std::vector<uint16_t> across(p.pixels.size());
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = p.pixels.data() + size_t(y) * p.Stride();
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 3; ++c) {
        unsigned sum = 0;
        for (int t = 0; t < 7; ++t) sum += kTaps[t] * row[std::clamp(x + t - 3, 0, w - 1) * 3 + c];
        across[(size_t(y) * w + x) * 3 + c] = uint16_t(sum);
      }
    }
  }
  const size_t stride = p.Stride();
  for (int y = 0; y < h; ++y) {
    uint8_t* out = p.pixels.data() + size_t(y) * stride;
    for (size_t i = 0; i < stride; ++i) {
      unsigned sum = 0;
      for (int t = 0; t < 7; ++t) sum += kTaps[t] * across[size_t(std::clamp(y + t - 3, 0, h - 1)) * stride + i];
      // Each pass weighs by 64, so the total is 4096 and adding 2048 rounds. A flat 200 gives
      // 12800 across, then (819200 + 2048) >> 12 = 200.
      out[i] = uint8_t((sum + 2048) >> 12);
    }
  }
}

void Overlay(Picture& canvas, const Picture& picture) {
  for (uint32_t y = 0; y < picture.height; ++y) {
    std::memcpy(canvas.pixels.data() + y * canvas.Stride(),
                picture.pixels.data() + y * picture.Stride(), picture.Stride());
  }
}

}  // namespace

void AddShadow(Picture& picture, uint32_t colour, uint32_t shadowWidth) {
  const uint32_t w = picture.width, h = picture.height, s = shadowWidth;
  Picture canvas;
  canvas.width = w + s;
  canvas.height = h + s;
  canvas.bitsPerPixel = 24;
  canvas.pixels.assign(size_t{canvas.width} * canvas.height * 3, 0);  // black
  const Rgb c = FromColour(colour);
  Fill(canvas, w, 0, w + s, h + s, c);
  Fill(canvas, 0, h, w + s, h + s, c);
  PaintFade(canvas, w, h, s, c);
  // The blur runs before Overlay, so it softens the bands and their edge with the black corner,
  // while the picture's own pixels are never blurred.
  Blur(canvas);
  Overlay(canvas, picture);
  picture.pixels = std::move(canvas.pixels);
  picture.width = canvas.width;
  picture.height = canvas.height;
}

}  // namespace glx
