#pragma once
// The most one stored byte can expand to, for each compression the readers
// meet whose expansion has a bound. A reader checks its header's claim
// against them before it allocates: a file whose data, so expanded, falls
// short of the picture it claims cannot hold that picture, however it was
// written. Each figure is the format's own limit, never a typical ratio, so
// that the plainest valid picture still passes.
//
// The bounds stop claims that would cost much; a claim that costs little
// is never refused for its compression (CostsLittle): some valid files
// hold far less data than their picture, and the decode itself finds out
// whether the data is there.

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

// What a decode may allocate before its claim is checked against the
// bounds above. Below it a file may validly hold far less than its bounds
// allow: a small frame on a large GIF screen, whose rest is background.
// 32 MiB is eight megapixels of RGBA (a 3000 x 2000 screen with a
// transparent colour takes 24 MB), less than the decode of one ordinary
// 12-megapixel photo; the decode budget reckons its shares from the same
// claims, so many files claiming just under it cost what as many photos
// do. Claims of gigabytes stay refused at once.
inline constexpr uint64_t kLittleDecodeBytes = uint64_t{32} << 20;

// Whether a claim costs so little that it is not checked against the
// bounds. decodeBytes: all a reader's decode of the claimed picture would
// allocate: the picture and what it holds beside it, such as a raster or
// planes at the file's depth (16-bit samples take twice 8-bit ones).
inline constexpr bool CostsLittle(uint64_t decodeBytes) { return decodeBytes <= kLittleDecodeBytes; }

}  // namespace glx
