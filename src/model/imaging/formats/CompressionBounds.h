#pragma once
// The most one stored byte can expand to, for each compression the readers
// meet whose expansion has a bound. A reader checks its header's claim
// against them before it allocates: a file whose data, so expanded, falls
// short of the picture it claims cannot hold that picture, however it was
// written. Each figure is the format's own limit, never a typical ratio, so
// that the plainest valid picture still passes.

#include <cstdint>

namespace glx {

// Deflate (PNG, zip-compressed TIFF): a match of at most 258 bytes takes
// at least two bits, one for its length and one for its distance.
inline constexpr uint64_t kDeflateMostExpansion = 258 * 4;

// PackBits (PSD, TIFF): a run of two bytes repeats one byte 128 times.
inline constexpr uint64_t kPackBitsMostExpansion = 128 / 2;

// TIFF's LZW: a code takes at least 9 bits and stands for at most 4096
// bytes.
inline constexpr uint64_t kTiffLzwMostExpansion = 4096 * 8 / 9;

// GIF's LZW, in pixels a byte: a code takes at least 3 bits and stands
// for at most 4096 pixels.
inline constexpr uint64_t kGifLzwMostPixels = 4096 * 8 / 3;

// Zstandard: a block gives at most 128 KiB, and a run of one byte behind
// its 3-byte header is the shortest block.
inline constexpr uint64_t kZstdMostExpansion = 128 * 1024 / 4;

// xz (LZMA2): a chunk gives at most 2 MiB and takes at least 6 bytes, its
// 5-byte header and one of data.
inline constexpr uint64_t kXzMostExpansion = 2 * 1024 * 1024 / 6;

}  // namespace glx
