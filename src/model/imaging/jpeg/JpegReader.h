#pragma once
// JPEG decoding through libjpeg-turbo, optionally scaled in the DCT domain
// (a decode at 1/8 of the size costs a fraction of a full one).

#include <cstdint>
#include <functional>
#include <span>

#include "model/imaging/pixels/Picture.h"

namespace glx {

enum class JpegOutput {
  kNative,  // 8-bit grey stays grey; colour becomes 24-bit RGB
  kRgb,     // always 24-bit RGB
  // As coded, to be encoded again: grey, RGB, or CMYK in 32 bits as the
  // file stores it (inverted in Adobe's files).
  kCoded,
};

bool ReadJpegHeader(std::span<const uint8_t> file, ImageHeader& header);
// The same over the first bytes of a longer file: ranOut tells that the
// header went on past them, so the result says nothing about the file.
bool ReadJpegHeader(std::span<const uint8_t> head, ImageHeader& header, bool& ranOut);

// Decodes at scaleEighths / 8 of the full size (1 to 8; each side rounded
// up). False for a truncated, corrupt or oversized file.
// With whole, the read vouches for every block, as a rewrite of the file
// needs: the data is fed in pieces small enough that the decoder checks
// every code; a warning that data is missing or corrupt where the picture
// is coded fails the read (warnings that lose nothing, such as stray bytes
// between header segments or zero fill before the end mark, do not); and
// the file is read on to its end mark. whole then says what was wrong once
// the header had read; an arithmetic-coded file is refused as kUnchecked.
// Memory running out throws std::bad_alloc. (At 1/8 every scan is still
// decoded, so that checks a file cheaply.)
bool ReadJpeg(std::span<const uint8_t> file, Picture& picture, JpegOutput output,
              unsigned scaleEighths = 8, DecodeFault* whole = nullptr);

// The same for the file open at fd, read a block at a time from its start
// instead of whole: scaleFor gives the scale in eighths for the full size
// the header states.
bool ReadJpegFile(int fd, Picture& picture, JpegOutput output,
                  const std::function<unsigned(uint32_t width, uint32_t height)>& scaleFor);

// The smallest scale (in eighths) that keeps a region of the given full
// size at least needWidth x needHeight; 8 when only a full decode does.
// Reduced decoding is used only at half the size or less.
unsigned JpegScaleFor(uint32_t regionWidth, uint32_t regionHeight, uint32_t needWidth,
                      uint32_t needHeight);

}  // namespace glx
