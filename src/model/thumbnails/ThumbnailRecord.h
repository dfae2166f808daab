#pragma once
// One cached thumbnail as its record stores it (little-endian):
//   0   i32  width in pixels
//   4   i32  height in pixels
//   8   width x height x 3 bytes: 24-bit RGB, rows packed without padding
//   ... the full key the record was written under, then a zero
// Record numbers are hashes of keys and the hash collides easily
// ("DSC00101.JPG" and "DSC01010.JPG"), so the key itself travels with the
// pixels: a record is only ever taken for the key it stores.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glx {

struct ThumbnailRecord {
  uint32_t width = 0;
  uint32_t height = 0;
  std::string_view pixels;  // width x height x 3 bytes inside the record
  // The stored key with its terminating zero; empty for a record written
  // without one, which can belong to any key.
  std::string_view keyTail;
};

// The record of a width x height picture whose 24-bit pixels are rgb.
std::string EncodeThumbnailRecord(uint32_t width, uint32_t height, std::string_view rgb,
                                  std::string_view key);

// The key as its record's tail holds it.
std::string ThumbnailKeyTail(std::string_view key);

// The fields of bytes, viewing into them. Nothing when the width or height
// is not positive, the picture is larger than any image we decode, or the
// record is too short for its pixels or its tail has no terminating zero.
std::optional<ThumbnailRecord> DecodeThumbnailRecord(std::string_view bytes);

}  // namespace glx
