#include "model/imaging/formats/BmpReader.h"

#include <algorithm>
#include <bit>

#include "model/imaging/formats/CompressionBounds.h"
#include "platform/ByteOrder.h"

namespace glx {

namespace {

// All numbers in a BMP file are little-endian.
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;  // OS/2: 16-bit sides, 3-byte palette entries
constexpr uint32_t kInfoHeaderSize = 40;

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

struct BmpLayout {
  uint32_t headerSize = 0;
  uint32_t pixelOffset = 0;
  int64_t width = 0;
  int64_t height = 0;  // negative: rows stored top-down
  uint32_t bits = 0;
  uint32_t compression = kRgb;
  uint32_t coloursUsed = 0;
  uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  Resolution resolution;

  bool TopDown() const { return height < 0; }
  uint32_t Width() const { return static_cast<uint32_t>(width); }
  uint32_t Height() const { return static_cast<uint32_t>(height < 0 ? -height : height); }
  uint32_t OutputBits() const { return bits <= 8 ? 8 : bits == 32 ? 32 : 24; }
};

bool ParseInfoHeader(std::span<const uint8_t> file, BmpLayout& l) {
  const uint8_t* h = file.data() + kFileHeaderSize;
  if (l.headerSize == kCoreHeaderSize) {
    l.width = GetU16(h + 4);
    l.height = GetU16(h + 6);
    l.bits = GetU16(h + 10);
    return true;
  }
  if (l.headerSize < kInfoHeaderSize || file.size() < kFileHeaderSize + l.headerSize) return false;
  l.width = GetI32(h + 4);
  l.height = GetI32(h + 8);
  l.bits = GetU16(h + 14);
  l.compression = GetU32(h + 16);
  const int32_t xPerMetre = GetI32(h + 24), yPerMetre = GetI32(h + 28);
  if (xPerMetre > 0 && yPerMetre > 0) {
    l.resolution = {uint32_t(xPerMetre), uint32_t(yPerMetre), Resolution::kPerMetre};
  }
  l.coloursUsed = GetU32(h + 32);
  // Masks sit inside the longer headers, or right after a 40-byte one.
  const uint8_t* masks = h + kInfoHeaderSize;
  const size_t maskCount = l.compression == kAlphaBitFields ? 4 : 3;
  if (l.compression == kBitFields || l.compression == kAlphaBitFields) {
    if (file.size() < kFileHeaderSize + kInfoHeaderSize + maskCount * 4) return false;
    for (size_t i = 0; i < maskCount; ++i) l.masks[i] = GetU32(masks + 4 * i);
  }
  if (l.headerSize >= 56) l.masks[3] = GetU32(masks + 12);
  return true;
}

bool ValidLayout(const BmpLayout& l) {
  if (l.width <= 0 || l.height == 0 || l.height == INT32_MIN) return false;
  switch (l.compression) {
    case kRgb: return l.bits == 1 || l.bits == 2 || l.bits == 4 || l.bits == 8 || l.bits == 16 ||
                      l.bits == 24 || l.bits == 32;
    case kRle8: return l.bits == 8 && !l.TopDown();
    case kRle4: return l.bits == 4 && !l.TopDown();
    case kBitFields: case kAlphaBitFields: return l.bits == 16 || l.bits == 32;
    default: return false;
  }
}

bool ParseHeaders(std::span<const uint8_t> file, BmpLayout& l) {
  if (file.size() < kFileHeaderSize + 4 || file[0] != 'B' || file[1] != 'M') return false;
  l.pixelOffset = GetU32(file.data() + 10);
  l.headerSize = GetU32(file.data() + kFileHeaderSize);
  if (file.size() < kFileHeaderSize + kCoreHeaderSize) return false;
  if (!ParseInfoHeader(file, l) || !ValidLayout(l)) return false;
  if (l.compression == kRgb && l.bits == 16) l.masks[0] = 0x7C00, l.masks[1] = 0x03E0, l.masks[2] = 0x001F;
  return PixelBufferSize(l.Width(), l.Height(), 4).has_value();
}

bool ReadPalette(std::span<const uint8_t> file, const BmpLayout& l, Picture& picture) {
  const size_t entrySize = l.headerSize == kCoreHeaderSize ? 3 : 4;
  size_t start = kFileHeaderSize + l.headerSize;
  if (l.headerSize == kInfoHeaderSize && (l.compression == kBitFields || l.compression == kAlphaBitFields)) {
    start += (l.compression == kAlphaBitFields ? 4 : 3) * 4;
  }
  const uint32_t most = 1u << l.bits;
  uint32_t count = l.coloursUsed == 0 || l.coloursUsed > most ? most : l.coloursUsed;
  // Some writers claim more entries than fit before the pixels.
  if (l.pixelOffset > start) count = std::min<size_t>(count, (l.pixelOffset - start) / entrySize);
  if (start > file.size() || (file.size() - start) / entrySize < count || count == 0) return false;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* e = file.data() + start + i * entrySize;
    picture.palette[i] = {e[2], e[1], e[0], 255};
  }
  picture.paletteCount = count;
  return true;
}

uint8_t* RowAt(Picture& picture, const BmpLayout& l, uint32_t storedRow) {
  const uint32_t y = l.TopDown() ? storedRow : picture.height - 1 - storedRow;
  return picture.pixels.data() + size_t{y} * picture.Stride();
}

// A channel by its mask, scaled to 8 bits.
uint8_t Channel(uint32_t value, uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const uint32_t field = (value & mask) >> shift;
  const uint32_t top = mask >> shift;
  return static_cast<uint8_t>((uint64_t{field} * 255 + top / 2) / top);
}

void DecodeRow(const uint8_t* in, const BmpLayout& l, uint8_t* out, uint32_t width) {
  for (uint32_t x = 0; x < width; ++x) {
    if (l.bits <= 8) {
      const uint32_t bitPos = x * l.bits;
      const uint32_t shift = 8 - l.bits - bitPos % 8;
      out[x] = static_cast<uint8_t>((in[bitPos / 8] >> shift) & ((1u << l.bits) - 1));
    } else if (l.bits == 24) {
      out[3 * x] = in[3 * x + 2], out[3 * x + 1] = in[3 * x + 1], out[3 * x + 2] = in[3 * x];
    } else if (l.bits == 32 && l.compression == kRgb) {
      const uint8_t* p = in + 4 * x;
      out[4 * x] = p[2], out[4 * x + 1] = p[1], out[4 * x + 2] = p[0], out[4 * x + 3] = p[3];
    } else {
      const uint32_t v = l.bits == 16 ? GetU16(in + 2 * x) : GetU32(in + 4 * x);
      const uint32_t step = l.bits == 16 ? 3 : 4;
      for (int c = 0; c < 3; ++c) out[step * x + c] = Channel(v, l.masks[c]);
      if (step == 4) out[4 * x + 3] = l.masks[3] ? Channel(v, l.masks[3]) : 255;
    }
  }
}

size_t StoredStride(const BmpLayout& l) { return (size_t{l.Width()} * l.bits + 31) / 32 * 4; }

// What the read of a run-length picture allocates a pixel: its byte of
// palette index, and the three bytes of RGB that every read showing it
// makes from them (Load and LoadForOutput at once, a build's copy of the
// original as it encodes it).
constexpr uint64_t kRunLengthDecodeBytesPerPixel = 1 + 3;

// Whether the file can hold the rows its header claims, checked before the
// picture is allocated. Run-length data has no sound bound: its end code
// and its jumps leave any number of pixels at 0, so a valid file of a few
// bytes may hold a picture of any size. Such a picture is read while it
// costs little; past that, its data must hold a byte for every 255 of its
// pixels (a run of two bytes covers at most 255), since not every read is
// budgeted (a background picture's is not) and a few bytes must not take a
// gigabyte there.
bool HoldsRows(std::span<const uint8_t> file, const BmpLayout& l) {
  if (l.pixelOffset > file.size()) return false;
  const size_t available = file.size() - l.pixelOffset;
  if (l.compression == kRle8 || l.compression == kRle4) {
    const uint64_t pixels = uint64_t{l.Width()} * l.Height();
    return CostsLittle(pixels * kRunLengthDecodeBytesPerPixel) || pixels / 255 <= available;
  }
  return available / StoredStride(l) >= l.Height();
}

bool ReadPlainRows(std::span<const uint8_t> file, const BmpLayout& l, Picture& picture) {
  const size_t stride = StoredStride(l);
  for (uint32_t row = 0; row < picture.height; ++row) {
    DecodeRow(file.data() + l.pixelOffset + row * stride, l, RowAt(picture, l, row), picture.width);
  }
  return true;
}

// Run-length rows: pairs of (count, value) with escapes for end of line,
// end of picture, a jump, and literal runs padded to 16 bits. Pixels a
// jump skips keep index 0.
bool ReadRunLengthRows(std::span<const uint8_t> file, const BmpLayout& l, Picture& picture) {
  const bool nibbles = l.compression == kRle4;
  size_t p = l.pixelOffset;
  uint32_t x = 0, row = 0;
  auto put = [&](uint8_t index) {
    if (x < picture.width && row < picture.height) RowAt(picture, l, row)[x] = index;
    ++x;
  };
  while (row < picture.height) {
    if (p + 2 > file.size()) return false;
    const uint8_t count = file[p], value = file[p + 1];
    p += 2;
    if (count > 0) {
      for (uint32_t i = 0; i < count; ++i) put(nibbles ? (i % 2 ? value & 0x0F : value >> 4) : value);
    } else if (value == 0) {
      x = 0, ++row;
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (p + 2 > file.size()) return false;
      x += file[p], row += file[p + 1];
      p += 2;
    } else {
      const size_t bytes = nibbles ? (value + 1) / 2 : value;
      if (p + bytes > file.size()) return false;
      for (uint32_t i = 0; i < value; ++i) {
        put(nibbles ? (i % 2 ? file[p + i / 2] & 0x0F : file[p + i / 2] >> 4) : file[p + i]);
      }
      p += (bytes + 1) & ~size_t{1};
    }
  }
  return true;
}

// Most writers leave the fourth byte of 32-bit pixels 0, meaning no
// alpha at all: a picture with no visible pixel is read as opaque.
void OpaqueWhenNothingShows(Picture& picture) {
  if (picture.bitsPerPixel != 32) return;
  for (size_t i = 3; i < picture.pixels.size(); i += 4)
    if (picture.pixels[i] != 0) return;
  for (size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = 255;
}

}  // namespace

bool ReadBmpHeader(std::span<const uint8_t> file, ImageHeader& header) {
  BmpLayout l;
  if (!ParseHeaders(file, l)) return false;
  header.width = l.Width();
  header.height = l.Height();
  header.bitsPerPixel = l.OutputBits();
  header.resolution = l.resolution;
  return true;
}

bool ReadBmp(std::span<const uint8_t> file, Picture& picture, DecodeFault* whole) {
  if (whole) *whole = DecodeFault::kNone;
  BmpLayout l;
  Picture result;
  if (!ParseHeaders(file, l)) return false;
  // Rows are only ever refused for running past the end of the file.
  const auto cutShort = [whole] {
    if (whole) *whole = DecodeFault::kCutShort;
    return false;
  };
  if (!HoldsRows(file, l)) return cutShort();
  if ((l.bits <= 8 && !ReadPalette(file, l, result)) || !result.Allocate(l.Width(), l.Height(), l.OutputBits())) {
    return false;
  }
  const bool ok = l.compression == kRle8 || l.compression == kRle4
                      ? ReadRunLengthRows(file, l, result)
                      : ReadPlainRows(file, l, result);
  if (!ok) return cutShort();
  OpaqueWhenNothingShows(result);
  result.resolution = l.resolution;
  picture = std::move(result);
  return true;
}

}  // namespace glx
