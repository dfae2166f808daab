#include "model/imaging/formats/PngReader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <png.h>

#include "model/imaging/files/ByteCursor.h"
#include "model/imaging/formats/CompressionBounds.h"

namespace glx {

namespace {

// libpng's errors end in png_longjmp back to the setjmp of the guarded
// function that called it; the jump crosses libpng's C frames and these
// callbacks, whose locals are all trivial.
void ErrorFn(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void WarningFn(png_structp png, png_const_charp);

struct Decoder {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ByteCursor cursor;
  int fileDepth = 8;
  uint32_t fileBitsPerPixel = 0;  // as stored: the depth times the channels
  bool cutShort = false;  // the file ended before libpng was done
  // Warnings from the image data on (too much of it, say, or a chunk
  // after it that does not check out); those about the chunks ahead of
  // it (an ICC profile libpng dislikes) say nothing of the pixels.
  bool rowsWarned = false;
  bool readingRows = false;
  Decoder(std::span<const uint8_t> file) : cursor{file} {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, ErrorFn, WarningFn);
    if (png) info = png_create_info_struct(png);
  }
  ~Decoder() { png_destroy_read_struct(&png, &info, nullptr); }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
};

void WarningFn(png_structp png, png_const_charp) {
  Decoder& d = *static_cast<Decoder*>(png_get_error_ptr(png));
  if (d.readingRows) d.rowsWarned = true;
}

void ReadFromCursor(png_structp png, png_bytep out, size_t length) {
  Decoder& d = *static_cast<Decoder*>(png_get_io_ptr(png));
  if (d.cursor.Take(out, length) == length) return;
  d.cutShort = true;
  png_error(png, "truncated");
}

// A grey or RGB file may name one colour transparent (a tRNS chunk); it is
// read with an alpha channel.
bool HasTransparentColour(const Decoder& d, int colourType) {
  return (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_RGB) &&
         png_get_valid(d.png, d.info, PNG_INFO_tRNS);
}

uint32_t BitsForColourType(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY: case PNG_COLOR_TYPE_PALETTE: return 8;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 16;
    case PNG_COLOR_TYPE_RGB: return 24;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 32;
    default: return 0;
  }
}

// Guarded: signature, header chunks and the transforms to our layout.
bool ReadInfo(Decoder& d, bool transform) {
  if (setjmp(png_jmpbuf(d.png))) return false;
  png_set_read_fn(d.png, &d, ReadFromCursor);
  png_set_user_limits(d.png, kMaxSide, kMaxSide);
  png_read_info(d.png, d.info);
  d.fileDepth = png_get_bit_depth(d.png, d.info);
  d.fileBitsPerPixel = uint32_t(d.fileDepth) * png_get_channels(d.png, d.info);
  if (!transform) return true;
  const int colourType = png_get_color_type(d.png, d.info);
  if (d.fileDepth == 16) png_set_strip_16(d.png);
  if (colourType == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(d.png);
  if (HasTransparentColour(d, colourType)) png_set_tRNS_to_alpha(d.png);
  png_set_packing(d.png);
  png_set_interlace_handling(d.png);
  png_read_update_info(d.png, d.info);
  return true;
}

// libpng calls it after each row of each pass: a decode no longer wanted
// ends there as failed.
void StopRowsWhenAsked(png_structp png, png_uint_32, int) {
  if (DecodeStopRequested()) png_error(png, "stopped");
}

// Guarded: every row, all passes, and the chunks up to the end mark, so a
// file cut short anywhere is refused.
bool ReadRows(Decoder& d, png_bytepp rows) {
  if (setjmp(png_jmpbuf(d.png))) return false;
  d.readingRows = true;
  png_set_read_status_fn(d.png, StopRowsWhenAsked);
  png_read_image(d.png, rows);
  png_read_end(d.png, nullptr);
  return true;
}

// The chunks up to the end mark: the compressed image data they hold,
// counted until need, and whether the file ends before the mark.
struct ImageData {
  uint64_t bytes = 0;
  bool cutShort = true;
};

// Walks the chunks after the signature, which ReadInfo has checked; a
// chunk's data counts as far as the file holds it.
ImageData FindImageData(std::span<const uint8_t> file, uint64_t need) {
  constexpr size_t kSignature = 8, kChunkHead = 8, kChunkCrc = 4;
  ImageData found;
  for (size_t at = kSignature; found.bytes < need && file.size() - at >= kChunkHead;) {
    const uint64_t length = png_get_uint_32(file.data() + at);
    const uint8_t* type = file.data() + at + 4;
    const size_t data = at + kChunkHead;
    if (std::memcmp(type, "IDAT", 4) == 0) found.bytes += std::min<uint64_t>(length, file.size() - data);
    if (file.size() - data < length + kChunkCrc) break;
    if (std::memcmp(type, "IEND", 4) == 0) {
      found.cutShort = false;
      break;
    }
    at = data + length + kChunkCrc;
  }
  return found;
}

// Whether the image data can hold the picture the header claims; when it
// cannot, d.cutShort tells whether the file ends before its data does.
// The rows hold every pixel at the file's depth, and more with their
// filter bytes and padding; deflate expands a byte kDeflateMostExpansion
// times at most. The decode holds the rows as ReadInfo's transforms make
// them, and a pointer to each.
bool HoldsPicture(Decoder& d) {
  const uint64_t height = png_get_image_height(d.png, d.info);
  if (CostsLittle((png_get_rowbytes(d.png, d.info) + sizeof(png_bytep)) * height)) return true;
  const uint64_t pixels = uint64_t{png_get_image_width(d.png, d.info)} * height;
  const uint64_t sampleBytes = pixels * d.fileBitsPerPixel / 8;
  const uint64_t need = (sampleBytes + kDeflateMostExpansion - 1) / kDeflateMostExpansion;
  const ImageData found = FindImageData(d.cursor.bytes, need);
  if (found.bytes >= need) return true;
  d.cutShort = found.cutShort;
  return false;
}

Resolution ResolutionOf(const Decoder& d) {
  Resolution r;
  png_uint_32 x = 0, y = 0;
  int unit = 0;
  if (png_get_pHYs(d.png, d.info, &x, &y, &unit) && unit == PNG_RESOLUTION_METER) {
    r = {x, y, Resolution::kPerMetre};
  }
  return r;
}

void ReadPalette(const Decoder& d, Picture& picture) {
  png_colorp colours = nullptr;
  int count = 0;
  if (!png_get_PLTE(d.png, d.info, &colours, &count)) return;
  picture.paletteCount = static_cast<uint32_t>(count);
  for (int i = 0; i < count && i < 256; ++i) {
    picture.palette[i] = {colours[i].red, colours[i].green, colours[i].blue, 255};
  }
  png_bytep alpha = nullptr;
  int alphaCount = 0;
  if (png_get_tRNS(d.png, d.info, &alpha, &alphaCount, nullptr) && alpha) {
    for (int i = 0; i < alphaCount && i < 256; ++i) picture.palette[i].alpha = alpha[i];
  }
}

}  // namespace

bool ReadPngHeader(std::span<const uint8_t> file, ImageHeader& header) {
  Decoder d(file);
  if (!d.info || !ReadInfo(d, false)) return false;
  header.width = png_get_image_width(d.png, d.info);
  header.height = png_get_image_height(d.png, d.info);
  header.pngBitDepth = png_get_bit_depth(d.png, d.info);
  header.pngColourType = png_get_color_type(d.png, d.info);
  const int colourType = static_cast<int>(header.pngColourType);
  header.bitsPerPixel = BitsForColourType(colourType) + (HasTransparentColour(d, colourType) ? 8 : 0);
  header.resolution = ResolutionOf(d);
  return true;
}

bool ReadPng(std::span<const uint8_t> file, Picture& picture, DecodeFault* whole) {
  if (whole) *whole = DecodeFault::kNone;
  Decoder d(file);
  if (!d.info || !ReadInfo(d, true)) return false;
  // Before the picture is allocated: a few bytes must not claim gigabytes.
  if (!HoldsPicture(d)) {
    if (whole) *whole = d.cutShort ? DecodeFault::kCutShort : DecodeFault::kDamaged;
    return false;
  }
  const int colourType = png_get_color_type(d.png, d.info);
  const uint32_t bits = BitsForColourType(colourType);
  Picture result;
  if (bits == 0 ||
      !result.Allocate(png_get_image_width(d.png, d.info), png_get_image_height(d.png, d.info), bits) ||
      png_get_rowbytes(d.png, d.info) != result.Stride()) {
    return false;
  }
  std::vector<png_bytep> rows(result.height);
  for (uint32_t y = 0; y < result.height; ++y) rows[y] = result.pixels.data() + y * result.Stride();
  const bool read = ReadRows(d, rows.data());
  if (whole && (!read || d.rowsWarned)) {
    *whole = d.cutShort ? DecodeFault::kCutShort : DecodeFault::kDamaged;
    return false;
  }
  if (!read) return false;
  result.fileBitDepth = static_cast<uint32_t>(d.fileDepth);
  if (d.fileDepth == 16) result.loss = RewriteLoss::kWideSamples;
  if (colourType == PNG_COLOR_TYPE_PALETTE) ReadPalette(d, result);
  result.resolution = ResolutionOf(d);
  picture = std::move(result);
  return true;
}

}  // namespace glx
