/*
 * Holds the per-thread decode limits and the conversions between Picture layouts. The scoped
 * BudgetedDecodes and StoppableDecodes objects set two thread-local values, a nesting count and a
 * pointer to the innermost stop token. PixelCountLimit and DecodeStopRequested read these values,
 * and PixelBufferSize and Picture::Allocate consult the limit before sizing a buffer. RgbPixels
 * expands any layout to packed RGB, laying alpha onto a matte; ConvertToRgb and ConvertToOpaque
 * replace a picture's pixels with such results.
 */
#include "model/imaging/pixels/Picture.h"

#include <cmath>

#include "model/imaging/pixels/Alpha.h"

namespace glx {

namespace {

// A count rather than a flag, so nested BudgetedDecodes keep the larger limit until the outermost
// one is destroyed.
thread_local int t_budgetedDecodes = 0;
thread_local const std::stop_token* t_decodeStop = nullptr;

}  // namespace

uint64_t PixelCountLimit() { return t_budgetedDecodes > 0 ? kMaxBudgetedPixelCount : kMaxPixelCount; }

BudgetedDecodes::BudgetedDecodes() { ++t_budgetedDecodes; }

BudgetedDecodes::~BudgetedDecodes() { --t_budgetedDecodes; }

bool DecodeStopRequested() { return t_decodeStop && t_decodeStop->stop_requested(); }

// The replaced token goes into outer_ and the destructor restores it, so nested scopes unwind in
// order. The thread-local points at the member stop_, which lives only as long as this object.
StoppableDecodes::StoppableDecodes(std::stop_token stop) : stop_(std::move(stop)), outer_(t_decodeStop) {
  t_decodeStop = &stop_;
}

StoppableDecodes::~StoppableDecodes() { t_decodeStop = outer_; }

std::optional<size_t> PixelBufferSize(uint32_t width, uint32_t height, uint32_t bytesPerPixel) {
  if (width == 0 || height == 0 || bytesPerPixel == 0 || bytesPerPixel > 4) return std::nullopt;
  if (width > kMaxSide || height > kMaxSide) return std::nullopt;
  const uint64_t count = uint64_t{width} * height;
  if (count > PixelCountLimit()) return std::nullopt;
  return static_cast<size_t>(count * bytesPerPixel);
}

namespace {

constexpr double kCentimetresPerInch = 2.54;

double ToPerInch(double value, uint32_t unit) {
  switch (unit) {
    case Resolution::kPerInch: return value;
    case Resolution::kPerCentimetre: return value * kCentimetresPerInch;
    // Per metre to per inch: 3937 x 2.54 / 100 = 99.998, which PerInch rounds to 100.
    case Resolution::kPerMetre: return value * kCentimetresPerInch / 100.0;
    default: return 0;
  }
}

}  // namespace

uint32_t Resolution::PerInch(uint32_t value) const {
  return static_cast<uint32_t>(std::lround(ToPerInch(value, unit)));
}

uint32_t Resolution::PerMetre(uint32_t value) const {
  if (unit == kPerMetre) return value;
  return static_cast<uint32_t>(std::lround(ToPerInch(value, unit) * 100.0 / kCentimetresPerInch));
}

bool Picture::Allocate(uint32_t w, uint32_t h, uint32_t bits) {
  const auto size = PixelBufferSize(w, h, bits / 8);
  // Both checks come before assign, so a refused size leaves the old pixels, sides and depth
  // unchanged.
  if (!size || bits % 8 != 0) return false;
  pixels.assign(*size, 0);
  width = w;
  height = h;
  bitsPerPixel = bits;
  return true;
}

Picture EmptyLike(const Picture& picture) {
  Picture layout;
  layout.width = picture.width;
  layout.height = picture.height;
  layout.bitsPerPixel = picture.bitsPerPixel;
  layout.palette = picture.palette;
  layout.paletteCount = picture.paletteCount;
  layout.resolution = picture.resolution;
  layout.fileBitDepth = picture.fileBitDepth;
  layout.loss = picture.loss;
  return layout;
}

std::vector<uint8_t> RgbPixels(const Picture& picture, uint32_t matte) {
  const size_t count = size_t{picture.width} * picture.height;
  if (picture.bitsPerPixel == 24) return picture.pixels;
  const uint8_t m[3] = {MatteSample(matte, 0), MatteSample(matte, 1), MatteSample(matte, 2)};
  std::vector<uint8_t> rgb(count * 3);
  const uint8_t* src = picture.pixels.data();
  uint8_t* dst = rgb.data();
  const uint32_t step = picture.BytesPerPixel();
  for (size_t i = 0; i < count; ++i, src += step, dst += 3) {
    // Indexed() is tested before step, so an 8-bit picture with palette entries takes colour and
    // alpha from the palette rather than being read as grey.
    if (picture.Indexed()) {
      const PaletteEntry& e = picture.palette[src[0]];
      dst[0] = OverMatte(e.red, e.alpha, m[0]);
      dst[1] = OverMatte(e.green, e.alpha, m[1]);
      dst[2] = OverMatte(e.blue, e.alpha, m[2]);
    } else if (step == 1) {
      dst[0] = dst[1] = dst[2] = src[0];
    } else if (step == 2) {
      // Grey with alpha: the one grey level is laid onto each matte channel, so a coloured matte
      // gives coloured pixels.
      for (int c = 0; c < 3; ++c) dst[c] = OverMatte(src[0], src[1], m[c]);
    } else {
      for (int c = 0; c < 3; ++c) dst[c] = OverMatte(src[c], src[3], m[c]);
    }
  }
  return rgb;
}

void ConvertToRgb(Picture& picture, uint32_t matte) {
  if (picture.Empty() || picture.bitsPerPixel == 24) return;
  picture.pixels = RgbPixels(picture, matte);
  picture.bitsPerPixel = 24;
  picture.paletteCount = 0;
}

void ConvertToOpaque(Picture& picture, uint32_t matte) {
  if (picture.bitsPerPixel != 16 && picture.bitsPerPixel != 32) return;
  const uint8_t m[3] = {MatteSample(matte, 0), MatteSample(matte, 1), MatteSample(matte, 2)};
  const bool greyMatte = m[0] == m[1] && m[1] == m[2];
  // 16-bit grey on a coloured matte cannot stay grey, so it becomes 24-bit RGB rather than 8-bit
  // grey.
  if (picture.bitsPerPixel == 16 && !greyMatte) return ConvertToRgb(picture, matte);
  // In place: no sample is written over one still to be read.
  const size_t count = size_t{picture.width} * picture.height;
  const uint32_t from = picture.BytesPerPixel();
  // to is 3 for 32-bit and 1 for 16-bit. For example, pixel 2 of a 32-bit picture reads bytes 8 to
  // 11 and writes bytes 6 to 8.
  const uint32_t to = from - 1;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t alpha = picture.pixels[i * from + to];
    for (uint32_t c = 0; c < to; ++c)
      picture.pixels[i * to + c] = OverMatte(picture.pixels[i * from + c], alpha, m[c]);
  }
  picture.pixels.resize(count * to);
  // Gives back the quarter (32 -> 24) or half (16 -> 8) of the buffer that alpha took.
  picture.pixels.shrink_to_fit();
  picture.bitsPerPixel = to * 8;
}

}  // namespace glx
