#pragma once
// What the PSD reader and writer share: every number in the file is
// big-endian; the file is a 26-byte header followed by four sections, each
// but the last led by its 32-bit length (colour table, image resources,
// layers and masks, then the composite image).

#include <cstdint>

namespace glx::psd {

inline constexpr uint32_t kHeaderSize = 26;
inline constexpr uint16_t kResolutionResource = 0x03ED;

enum Mode : uint16_t {
  kBitmap = 0, kGrey = 1, kIndexed = 2, kRgb = 3, kCmyk = 4, kDuotone = 8,
};

enum Compression : uint16_t { kRaw = 0, kPackBits = 1 };

inline uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
inline uint32_t GetU32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

}  // namespace glx::psd
