#include "model/imaging/pixels/Resample.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace glx {

namespace {

// Weights in 1/2^14: the sums below stay inside 32 bits for 8-bit samples.
constexpr int kWeightBits = 14;
constexpr uint32_t kWeightOne = 1u << kWeightBits;

// For each output index the window of `taps` source indices it reads,
// starting at start[i], with a weight for each (0 where the output does not
// reach): every window has the same length, so the loops below have no
// per-output bounds. Windows are moved left, never past index 0, to stay
// inside the source.
struct Taps {
  uint32_t taps = 0;
  std::vector<uint32_t> start;
  std::vector<uint32_t> weights;  // taps per output
};

Taps TapsOf(uint32_t from, uint32_t to) {
  // Output i covers [i * from, (i + 1) * from) in units of 1/to of a
  // source pixel, so every boundary is an integer.
  const auto first = [&](uint32_t i) { return uint32_t(uint64_t{i} * from / to); };
  const auto end = [&](uint32_t i) { return uint32_t((uint64_t{i} * from + from + to - 1) / to); };
  Taps t;
  for (uint32_t i = 0; i < to; ++i) t.taps = std::max(t.taps, end(i) - first(i));
  t.start.resize(to);
  t.weights.assign(size_t{to} * t.taps, 0);
  for (uint32_t i = 0; i < to; ++i) {
    const uint64_t begin = uint64_t{i} * from, stop = begin + from;
    const uint32_t s0 = first(i), s1 = end(i);
    const uint32_t start = std::min(s0, from - t.taps);
    t.start[i] = start;
    uint32_t* w = t.weights.data() + size_t{i} * t.taps;
    uint32_t given = 0;
    for (uint32_t s = s0; s < s1; ++s) {
      const uint64_t lo = std::max<uint64_t>(begin, uint64_t{s} * to);
      const uint64_t hi = std::min<uint64_t>(stop, uint64_t{s + 1} * to);
      uint32_t weight = uint32_t((hi - lo) * kWeightOne / from);
      if (s + 1 == s1) weight = kWeightOne - given;  // rounding lands on the last
      given += weight;
      w[s - start] = weight;
    }
  }
  return t;
}

// One row across, all channels of a pixel at once, into 8.8 fixed point;
// kTaps 0: any window length.
template <uint32_t kChannels, uint32_t kTaps>
void NarrowRow(const uint8_t* in, const Taps& across, uint32_t width, uint16_t* out) {
  const uint32_t taps = kTaps != 0 ? kTaps : across.taps;
  const uint32_t* weights = across.weights.data();
  for (uint32_t x = 0; x < width; ++x, weights += taps, out += kChannels) {
    const uint8_t* src = in + size_t{across.start[x]} * kChannels;
    uint32_t sum[kChannels] = {};
    for (uint32_t k = 0; k < taps; ++k, src += kChannels) {
      for (uint32_t c = 0; c < kChannels; ++c) sum[c] += weights[k] * src[c];
    }
    for (uint32_t c = 0; c < kChannels; ++c)
      out[c] = uint16_t((sum[c] + (1u << (kWeightBits - 9))) >> (kWeightBits - 8));
  }
}

using NarrowFn = void (*)(const uint8_t*, const Taps&, uint32_t, uint16_t*);

// The window lengths of the common reductions get loops the compiler unrolls.
template <uint32_t kChannels>
NarrowFn NarrowFor(uint32_t taps) {
  switch (taps) {
    case 2: return NarrowRow<kChannels, 2>;
    case 3: return NarrowRow<kChannels, 3>;
    case 4: return NarrowRow<kChannels, 4>;
    default: return NarrowRow<kChannels, 0>;
  }
}

NarrowFn NarrowFor(uint32_t channels, uint32_t taps) {
  switch (channels) {
    case 1: return NarrowFor<1>(taps);
    case 2: return NarrowFor<2>(taps);
    case 3: return NarrowFor<3>(taps);
    default: return NarrowFor<4>(taps);
  }
}

// Rows first, then columns. Each source row is narrowed once, into a ring
// that holds the rows one output row reads, and every buffer is written
// whole before it is read: nothing is zero-filled.
std::vector<uint8_t> AreaAverage(const Picture& p, uint32_t width, uint32_t height) {
  const uint32_t bpp = p.BytesPerPixel();
  const Taps across = TapsOf(p.width, width);
  const Taps down = TapsOf(p.height, height);
  const NarrowFn narrowRow = NarrowFor(bpp, across.taps);
  const size_t stride = size_t{width} * bpp;
  const size_t kept = down.taps;
  auto narrow = std::make_unique_for_overwrite<uint16_t[]>(stride * kept);
  auto sums = std::make_unique_for_overwrite<uint32_t[]>(stride);
  uint32_t narrowed = 0;  // source rows narrowed so far
  std::vector<uint8_t> result(stride * height);
  for (uint32_t y = 0; y < height; ++y) {
    const uint32_t top = down.start[y];
    while (narrowed < top + down.taps) {
      narrowRow(p.pixels.data() + size_t{narrowed} * p.Stride(), across, width,
                narrow.get() + (narrowed % kept) * stride);
      ++narrowed;
    }
    const uint32_t* w = down.weights.data() + size_t{y} * down.taps;
    {
      const uint16_t* row = narrow.get() + (top % kept) * stride;
      const uint32_t weight = w[0];
      uint32_t* s = sums.get();
      for (size_t i = 0; i < stride; ++i) s[i] = weight * row[i];
    }
    for (uint32_t k = 1; k < down.taps; ++k) {
      const uint32_t weight = w[k];
      if (weight == 0) continue;
      const uint16_t* row = narrow.get() + ((top + k) % kept) * stride;
      uint32_t* s = sums.get();
      for (size_t i = 0; i < stride; ++i) s[i] += weight * row[i];
    }
    uint8_t* out = result.data() + size_t{y} * stride;
    constexpr int shift = kWeightBits + 8;
    const uint32_t* s = sums.get();
    for (size_t i = 0; i < stride; ++i) {
      out[i] = uint8_t(std::min<uint32_t>(255, (s[i] + (1u << (shift - 1))) >> shift));
    }
  }
  return result;
}

std::vector<uint8_t> PointSample(const Picture& p, uint32_t width, uint32_t height) {
  std::vector<uint8_t> result(size_t{width} * height);
  for (uint32_t y = 0; y < height; ++y) {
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
  std::vector<uint8_t> shrunk = source.Indexed() ? PointSample(source, width, height)
                                                 : AreaAverage(source, width, height);
  if (&target != &source) target = EmptyLike(source);
  target.pixels = std::move(shrunk);
  target.width = width;
  target.height = height;
  return true;
}

}  // namespace glx
