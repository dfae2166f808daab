#pragma once
// Pictures and files the imaging tests build in code.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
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
  const char* name;
  std::vector<uint8_t> bytes;
  DecodeFault fault;
};

// Edited copies of jpeg, a file of one sequential scan that begins with its
// JFIF segment.
inline std::vector<EditedJpeg> EditedJpegs(const std::vector<uint8_t>& jpeg) {
  using Bytes = std::vector<uint8_t>;
  EXPECT_EQ(std::string(jpeg.begin() + 6, jpeg.begin() + 11), std::string("JFIF\0", 5));
  const size_t scan = JpegScanData(jpeg);
  Bytes stray = jpeg;
  stray.insert(stray.end() - 2, {1, 2, 3, 4, 5, 6, 7, 8});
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
  return {
      {"stray bytes before the end mark", stray, DecodeFault::kNone},
      {"a sequential scan with Se = 0", seZero, DecodeFault::kNone},
      {"two bytes between header segments", gap, DecodeFault::kNone},
      {"JFIF version 2.01", jfif, DecodeFault::kNone},
      {"cut short in its scan", Bytes(jpeg.begin(), jpeg.begin() + middle), DecodeFault::kCutShort},
      {"corrupt in its scan", corrupt, DecodeFault::kDamaged},
  };
}

}  // namespace glx::test
