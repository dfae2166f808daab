/*
 * Shrinks a picture to a smaller or equal size. For a picture that is not indexed, every output
 * pixel is the area-weighted average of the source pixels it covers. It first narrows each row
 * into a 16-bit buffer with 8 fractional bits, then combines rows down each column. An indexed
 * picture instead takes the source pixel at the centre of each output pixel, so no new index
 * values are made.
 */
#include "model/imaging/Resample.h"

#include <algorithm>
#include <vector>

namespace glx {

namespace {

// Weights in 1/2^14: the sums below stay inside 32 bits for 8-bit samples.
constexpr int kWeightBits = 14;
constexpr uint32_t kWeightOne = 1u << kWeightBits;

// For each output index: the first source index it covers and the weight
// of every source index it covers, summing to kWeightOne.
struct Coverage {
  std::vector<uint32_t> first;
  std::vector<uint32_t> offsets;  // into weights, one more than outputs
  std::vector<uint32_t> weights;
};

// For example, from 3 to 2: output 0 covers source 0 and 1 with weights 10922 and 16384 - 10922 =
// 5462. Output 1 covers source 1 and 2 with 5461 and 10923, so each set sums to exactly 16384.
Coverage CoverageOf(uint32_t from, uint32_t to) {
  Coverage c;
  c.first.resize(to);
  c.offsets.resize(size_t{to} + 1);
  // Work in units of 1/to of a source pixel so that every boundary is an
  // integer: output i covers [i * from, (i + 1) * from).
  for (uint32_t i = 0; i < to; ++i) {
    // 64-bit products, because i * from can pass 32 bits for large sides.
    const uint64_t begin = uint64_t{i} * from, end = begin + from;
    const uint32_t s0 = uint32_t(begin / to);
    const uint32_t s1 = uint32_t((end + to - 1) / to);
    c.first[i] = s0;
    c.offsets[i] = uint32_t(c.weights.size());
    uint32_t given = 0;
    for (uint32_t s = s0; s < s1; ++s) {
      const uint64_t lo = std::max<uint64_t>(begin, uint64_t{s} * to);
      const uint64_t hi = std::min<uint64_t>(end, uint64_t{s + 1} * to);
      uint32_t w = uint32_t((hi - lo) * kWeightOne / from);
      if (s + 1 == s1) w = kWeightOne - given;  // rounding lands on the last
      given += w;
      c.weights.push_back(w);
    }
  }
  c.offsets[to] = uint32_t(c.weights.size());
  return c;
}

// One row across, all channels of a pixel at once, into 8.8 fixed point.
template <uint32_t kChannels>
void NarrowRow(const uint8_t* in, const Coverage& across, uint32_t width, uint16_t* out) {
  for (uint32_t x = 0; x < width; ++x) {
    const uint8_t* src = in + size_t{across.first[x]} * kChannels;
    uint32_t sum[kChannels] = {};
    for (uint32_t k = across.offsets[x]; k < across.offsets[x + 1]; ++k, src += kChannels) {
      const uint32_t w = across.weights[k];
      for (uint32_t c = 0; c < kChannels; ++c) sum[c] += w * src[c];
    }
    for (uint32_t c = 0; c < kChannels; ++c) {
      // Each sum is at most 16384 × 255. Shifting by 6 with rounding keeps 8 fractional bits, at
      // most 65280, which fits in uint16.
      out[size_t{x} * kChannels + c] = uint16_t((sum[c] + (1u << (kWeightBits - 9))) >> (kWeightBits - 8));
    }
  }
}

using NarrowFn = void (*)(const uint8_t*, const Coverage&, uint32_t, uint16_t*);
// Indexed by bytes per pixel minus one, so pixels of 1 to 4 bytes are handled.
constexpr NarrowFn kNarrow[] = {NarrowRow<1>, NarrowRow<2>, NarrowRow<3>, NarrowRow<4>};

// Rows first, then columns.
std::vector<uint8_t> AreaAverage(const Picture& p, uint32_t width, uint32_t height) {
  const uint32_t bpp = p.BytesPerPixel();
  const Coverage across = CoverageOf(p.width, width);
  const Coverage down = CoverageOf(p.height, height);
  const size_t narrowStride = size_t{width} * bpp;
  std::vector<uint16_t> narrow(narrowStride * p.height);
  for (uint32_t y = 0; y < p.height; ++y) {
    kNarrow[bpp - 1](p.pixels.data() + size_t{y} * p.Stride(), across, width,
                     narrow.data() + size_t{y} * narrowStride);
  }
  std::vector<uint8_t> result(narrowStride * height);
  std::vector<uint32_t> sums(narrowStride);
  for (uint32_t y = 0; y < height; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    for (uint32_t k = down.offsets[y], j = 0; k < down.offsets[y + 1]; ++k, ++j) {
      const uint16_t* row = narrow.data() + size_t{down.first[y] + j} * narrowStride;
      const uint32_t w = down.weights[k];
      // The weights of a column sum to 16384, which keeps each sum at or below 16384 × 65280,
      // inside 32 bits.
      for (size_t i = 0; i < narrowStride; ++i) sums[i] += w * row[i];
    }
    uint8_t* out = result.data() + size_t{y} * narrowStride;
    constexpr int shift = kWeightBits + 8;
    for (size_t i = 0; i < narrowStride; ++i) {
      // Shifting by 22 with rounding removes the 14 weight bits and the 8 fractional bits; the
      // result is also capped at 255.
      out[i] = uint8_t(std::min<uint32_t>(255, (sums[i] + (1u << (shift - 1))) >> shift));
    }
  }
  return result;
}

std::vector<uint8_t> PointSample(const Picture& p, uint32_t width, uint32_t height) {
  std::vector<uint8_t> result(size_t{width} * height);
  for (uint32_t y = 0; y < height; ++y) {
    // The source index at the centre of the output's span: with source height 10 and height 3,
    // rows 1, 5 and 8 are taken. Pixels are read as one byte each, with rows p.width bytes apart.
    const uint32_t sy = uint32_t((uint64_t{y} * 2 + 1) * p.height / (uint64_t{height} * 2));
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t sx = uint32_t((uint64_t{x} * 2 + 1) * p.width / (uint64_t{width} * 2));
      result[size_t{y} * width + x] = p.pixels[size_t{sy} * p.width + sx];
    }
  }
  return result;
}

}  // namespace

bool ShrinkPicture(Picture& picture, uint32_t width, uint32_t height) {
  return ShrinkPicture(picture, picture, width, height);
}

bool ShrinkPicture(const Picture& source, Picture& target, uint32_t width, uint32_t height) {
  if (source.Empty() || width == 0 || height == 0 || width > source.width ||
      height > source.height) {
    return false;
  }
  if (width == source.width && height == source.height) {
    if (&target != &source) target = source;
    return true;
  }
  // The new pixels are made before target is touched, because in-place shrinking passes the same
  // picture as both source and target.
  std::vector<uint8_t> shrunk = source.Indexed() ? PointSample(source, width, height)
                                                 : AreaAverage(source, width, height);
  if (&target != &source) target = EmptyLike(source);
  target.pixels = std::move(shrunk);
  target.width = width;
  target.height = height;
  return true;
}

}  // namespace glx
