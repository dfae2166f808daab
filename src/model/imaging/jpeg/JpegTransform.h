#pragma once
// Turning a JPEG by a quarter or half turn without losing what its file
// holds. Where the turn is perfect (the sides it moves hold whole MCU
// blocks) the DCT coefficients are turned (TurboJPEG's tjTransform) and
// every marker is copied: nothing is encoded again. Otherwise the picture
// is decoded, turned and encoded at quality 100, and the original's APPn
// and COM segments (EXIF, ICC profile, comments, its JFIF density) go into
// the new file. Either way an EXIF orientation tag becomes 1: the pixels
// now stand as the user saw them when asking for the turn.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/imaging/pixels/Picture.h"

namespace glx {

struct TurnedJpeg {
  std::vector<uint8_t> bytes;
  uint32_t width = 0;  // the picture's size before the turn
  uint32_t height = 0;
  bool lossless = false;  // the coefficients were turned, not re-encoded
};

// rotation is a RotationCode (0 clockwise, 1 half, 2 counter-clockwise).
// Nothing when jpeg cannot be read, when its picture cannot be shown to
// decode whole (cut short, corrupt where it is coded, or arithmetic-coded,
// which hides such damage: fault, when given, says which; see ReadJpeg) or
// when rotation is no turn. Warnings that lose nothing (zero fill before
// the end mark, an unknown JFIF version) do not stop a turn. Throws
// std::bad_alloc when memory runs out: nothing is made then.
std::optional<TurnedJpeg> TurnJpeg(std::span<const uint8_t> jpeg, int32_t rotation,
                                   DecodeFault* fault = nullptr);

// The APPn and COM segments ahead of the first scan, each whole (marker,
// length and payload), in file order. Reading stops at anything malformed.
std::vector<std::span<const uint8_t>> MetadataSegments(std::span<const uint8_t> jpeg);

// Sets the Orientation tag (0x0112) of the first EXIF segment's first IFD
// to 1, in place. False when there is none or the EXIF data does not hold
// together; nothing is changed then.
bool ResetExifOrientation(std::span<uint8_t> jpeg);

}  // namespace glx
