#pragma once
// Pictures and files the imaging tests build in code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "model/imaging/pixels/Picture.h"
#include "support/ScratchFolder.h"

namespace glx::test {

// How many entries folder holds.
inline size_t EntryCount(const std::string& folder) {
  return size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// A picture whose every byte differs from its neighbours', so a turn, a
// mirror or a shifted row shows. Indexed pictures get a palette of count
// entries and indices below it.
inline Picture Pattern(uint32_t width, uint32_t height, uint32_t bits, uint32_t paletteCount = 0) {
  Picture p;
  p.Allocate(width, height, bits);
  for (size_t i = 0; i < p.pixels.size(); ++i) {
    p.pixels[i] = paletteCount ? uint8_t(i * 7 % paletteCount) : uint8_t(i * 37 + i / 7);
  }
  p.paletteCount = paletteCount;
  for (uint32_t i = 0; i < paletteCount; ++i) {
    p.palette[i] = {uint8_t(i * 3), uint8_t(255 - i), uint8_t(i * 11), 255};
  }
  return p;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              std::streamsize(bytes.size()));
}

// Runs one of the in-memory writers and puts what it made into a file.
template <typename Writer>
bool WriteFile(const std::string& path, Writer writer, const Picture& picture) {
  std::vector<uint8_t> bytes;
  if (!writer(bytes, picture)) return false;
  WriteBytes(path, bytes);
  return true;
}

// What one of the in-memory writers makes of picture.
template <typename Writer>
std::vector<uint8_t> Encoded(Writer writer, const Picture& picture) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(writer(bytes, picture));
  return bytes;
}

// Where the JPEG segment with marker starts, walking the segments ahead of
// the scan; past the end when there is none.
inline size_t JpegSegmentAt(const std::vector<uint8_t>& jpeg, uint8_t marker) {
  size_t at = 2;
  while (at + 4 <= jpeg.size() && jpeg[at + 1] != marker) at += 2 + (size_t{jpeg[at + 2]} << 8 | jpeg[at + 3]);
  return at;
}

// The first byte of a JPEG's coded data, after its scan's header.
inline size_t JpegScanData(const std::vector<uint8_t>& jpeg) {
  const size_t sos = JpegSegmentAt(jpeg, 0xDA);
  return sos + 2 + (size_t{jpeg[sos + 2]} << 8 | jpeg[sos + 3]);
}

// A copy of a JPEG edited as cameras and phones write their files, or as
// damage leaves them, and what a decode that must be whole finds: nothing
// wrong where the decoder only warns and reads every block.
struct EditedJpeg {
  std::string name;
  std::vector<uint8_t> bytes;
  DecodeFault fault;
};

// Edited copies of jpeg, a file of one sequential scan that begins with its
// JFIF segment.
inline std::vector<EditedJpeg> EditedJpegs(const std::vector<uint8_t>& jpeg) {
  using Bytes = std::vector<uint8_t>;
  EXPECT_EQ(std::string(jpeg.begin() + 6, jpeg.begin() + 11), std::string("JFIF\0", 5));
  const size_t scan = JpegScanData(jpeg);
  Bytes fill = jpeg;
  fill.insert(fill.end() - 2, 64, 0);
  // Past the few bytes the decoder's bit reader takes in unseen.
  Bytes stray = jpeg;
  stray.insert(stray.end() - 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  // The scan's header ends with Ss, Se and the approximation byte.
  Bytes seZero = jpeg;
  seZero[scan - 2] = 0;
  Bytes gap = jpeg;
  gap.insert(gap.begin() + JpegSegmentAt(jpeg, 0xDB), {0, 0});
  // The JFIF segment: marker, length, "JFIF\0", then the major and minor version.
  Bytes jfif = jpeg;
  jfif[11] = 2, jfif[12] = 1;
  const size_t middle = (scan + jpeg.size()) / 2;
  Bytes corrupt = jpeg;  // a marker where none belongs
  corrupt[middle] = 0xFF, corrupt[middle + 1] = 0xD5;
  // Short of data, the scan reads on into the fill as picture data.
  Bytes lostThenFill = jpeg;
  lostThenFill.insert(lostThenFill.end() - 2, 4096, 0);
  lostThenFill.erase(lostThenFill.begin() + middle, lostThenFill.begin() + middle + 64);
  return {
      {"zero fill before the end mark", fill, DecodeFault::kNone},
      {"a sequential scan with Se = 0", seZero, DecodeFault::kNone},
      {"two bytes between header segments", gap, DecodeFault::kNone},
      {"JFIF version 2.01", jfif, DecodeFault::kNone},
      {"cut short in its scan", Bytes(jpeg.begin(), jpeg.begin() + middle), DecodeFault::kCutShort},
      {"corrupt in its scan", corrupt, DecodeFault::kDamaged},
      {"stray bytes before the end mark", stray, DecodeFault::kDamaged},
      {"bytes lost in its scan, then zero fill", lostThenFill, DecodeFault::kDamaged},
  };
}

// A photo-like picture: a painted landscape under the grain a camera's
// sensor leaves, which makes its JPEG about as dense as a camera's (near
// half a byte a pixel at quality 90). The same pixels on every run.
inline Picture GrainyScene(uint32_t width, uint32_t height) {
  Picture p;
  p.Allocate(width, height, 24);
  uint32_t seed = 12345;
  const auto grain = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return int(seed >> 16 & 0x3F) - 32;
  };
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const double u = double(x) / width, v = double(y) / height;
      const double ridge = 0.62 + 0.08 * std::sin(u * 19.0) + 0.04 * std::sin(u * 17.0);
      double rgb[3] = {40 + 150 * v, 90 + 100 * v, 200 - 60 * v};
      if (v > ridge) rgb[0] = 60, rgb[1] = 110 + 40 * std::sin(x * 0.3) * std::sin(y * 0.2), rgb[2] = 40;
      uint8_t* pixel = p.pixels.data() + (size_t{y} * width + x) * 3;
      for (int c = 0; c < 3; ++c) pixel[c] = uint8_t(std::clamp(rgb[c] + grain(), 0.0, 255.0));
    }
  }
  return p;
}

// Copies of jpeg damaged inside its scan as a bad copy or a failing card
// leaves them: runs of bytes overwritten, zeroed or removed a fifth, half
// and four fifths of the way through the coded data, and runs removed
// from a phone's photo with the zero bytes it writes before the end mark,
// into which the scan, short of data, reads on. (A byte or a short run may
// cost a few blocks that no decoder can tell from whole ones: the codes
// after it fall back into step and end where the data does.)
inline std::vector<EditedJpeg> DamagedJpegs(const std::vector<uint8_t>& jpeg) {
  using Bytes = std::vector<uint8_t>;
  using Edit = std::function<void(Bytes&, size_t at, size_t length)>;
  const Edit overwrite = [](Bytes& b, size_t at, size_t n) {
    for (size_t i = 0; i < n; ++i) b[at + i] = uint8_t(b[at + i] * 151 + 89 + i);
  };
  const Edit zero = [](Bytes& b, size_t at, size_t n) { std::fill_n(b.begin() + at, n, 0); };
  const Edit remove = [](Bytes& b, size_t at, size_t n) { b.erase(b.begin() + at, b.begin() + at + n); };
  const struct {
    const char* name;
    size_t length;
    Edit edit;
  } edits[] = {{"overwritten", 64, overwrite}, {"overwritten", 1024, overwrite}, {"zeroed", 64, zero},
               {"zeroed", 1024, zero},         {"removed", 1024, remove}};
  const size_t scan = JpegScanData(jpeg);
  const size_t length = jpeg.size() - 2 - scan;
  std::vector<EditedJpeg> copies;
  for (const size_t tenths : {2, 5, 8}) {
    for (const auto& e : edits) {
      Bytes copy = jpeg;
      e.edit(copy, scan + length * tenths / 10, e.length);
      copies.push_back({std::string(e.name) + " " + std::to_string(e.length) + " at " + std::to_string(tenths * 10) + " %",
                        std::move(copy), DecodeFault::kDamaged});
    }
  }
  const struct {
    size_t removed, zeros;
  } filled[] = {{7, 256}, {500, 4096}, {2000, 20000}};
  for (const auto& f : filled) {
    Bytes copy = jpeg;
    remove(copy, scan + length * 8 / 10, f.removed);
    copy.insert(copy.end() - 2, f.zeros, 0);
    copies.push_back({"removed " + std::to_string(f.removed) + " at 80 %, then " + std::to_string(f.zeros) +
                          " zero bytes",
                      std::move(copy), DecodeFault::kDamaged});
  }
  return copies;
}

}  // namespace glx::test
