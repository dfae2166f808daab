#pragma once
// Rotation codes and crop rectangles as image records store them; the
// imaging wrapper takes them as they are.

#include <cstdint>

namespace glx {

enum RotationCode : int32_t {
  kRotateClockwise = 0,
  kRotateHalf = 1,
  kRotateCounterClockwise = 2,
  kNotRotated = 0x7FFFFFFF,  // what records store; any other value means the same
};

// Right and bottom lie outside the area; all zero means no crop.
struct CropRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  friend bool operator==(const CropRect&, const CropRect&) = default;
};

}  // namespace glx
