/*
 * Decodes the flattened composite image of a PSD file into a Picture. ParseLayout checks the
 * 26-byte header and splits the rest into its sections. ReadPsdHeader stops there and adds the
 * resolution from the image resources. ReadPsd goes on: ReadPlanes unpacks the rows of the
 * channels the mode needs into separate planes, Interleave merges them into pixels (CMYK turned
 * into RGB), and the palette, resolution and loss are added. The result is built in a local
 * Picture and moved out only on success, so a failed read leaves the caller's picture unchanged.
 */
#include "model/imaging/formats/PsdReader.h"

#include <algorithm>
#include <vector>

#include "model/imaging/formats/CompressionBounds.h"
#include "model/imaging/formats/PsdFormat.h"

namespace glx {

namespace {

using psd::GetU16;
using psd::GetU32;

// Holds header fields and section spans. The spans point into the caller's file bytes, so a layout
// is usable only while those bytes are.
struct PsdLayout {
  uint16_t channels = 0;
  uint32_t width = 0, height = 0;
  uint16_t depth = 0;
  uint16_t mode = 0;
  std::span<const uint8_t> colourTable, resources, layers, image;

  // Grey, duotone, bitmap and indexed give one byte a pixel. RGB and CMYK give three, since CMYK
  // is folded into RGB.
  uint32_t OutputBits() const { return mode == psd::kRgb || mode == psd::kCmyk ? 24 : 8; }
  uint32_t ChannelsUsed() const {
    return mode == psd::kRgb ? 3 : mode == psd::kCmyk ? 4 : 1;
  }
  // Example: a width of 10 takes 2 bytes a row at depth 1 and 20 bytes at depth 16.
  size_t RowBytes() const { return depth == 1 ? (size_t{width} + 7) / 8 : size_t{width} * (depth / 8); }
};

// Cuts a length-led section off the front of rest.
bool TakeSection(std::span<const uint8_t>& rest, std::span<const uint8_t>& section) {
  if (rest.size() < 4) return false;
  const uint32_t length = GetU32(rest.data());
  // The length is compared with what follows the 4-byte field, so no sum is formed that could
  // overflow.
  if (rest.size() - 4 < length) return false;
  section = rest.subspan(4, length);
  rest = rest.subspan(4 + size_t{length});
  return true;
}

bool ValidMode(const PsdLayout& l) {
  switch (l.mode) {
    case psd::kBitmap: return l.depth == 1;
    case psd::kGrey: case psd::kDuotone: case psd::kIndexed: case psd::kRgb: case psd::kCmyk:
      return l.depth == 8 || l.depth == 16;
    default: return false;
  }
}

bool ParseLayout(std::span<const uint8_t> file, PsdLayout& l) {
  if (file.size() < psd::kHeaderSize || GetU32(file.data()) != 0x38425053 ||
      GetU16(file.data() + 4) != 1) {
    return false;
  }
  l.channels = GetU16(file.data() + 12);
  l.height = GetU32(file.data() + 14);
  l.width = GetU32(file.data() + 18);
  l.depth = GetU16(file.data() + 22);
  l.mode = GetU16(file.data() + 24);
  // A file with fewer channels than its mode needs is refused. Extra channels are allowed and are
  // noted later as loss.
  if (l.width == 0 || l.height == 0 || l.width > kMaxPsdSide || l.height > kMaxPsdSide ||
      l.channels < l.ChannelsUsed() || l.channels > 56 || !ValidMode(l)) {
    return false;
  }
  std::span<const uint8_t> rest = file.subspan(psd::kHeaderSize);
  if (!TakeSection(rest, l.colourTable) || !TakeSection(rest, l.resources) ||
      !TakeSection(rest, l.layers)) {
    return false;
  }
  l.image = rest;
  // ReadPsd reads 768 bytes of colour table for an indexed file: 256 each of red, green and blue.
  return l.mode != psd::kIndexed || l.colourTable.size() >= 768;
}

// Resolution info: horizontal and vertical as 16.16 fixed point, each
// followed by its unit (1 per inch, 2 per centimetre) and a display unit.
Resolution ReadResolution(std::span<const uint8_t> resources) {
  size_t p = 0;
  // Each resource holds a signature, a 16-bit id, a padded Pascal name, a 32-bit size, and data
  // padded to even. Each bound is checked against what remains, and a bad record ends the search
  // with an unknown resolution.
  while (resources.size() - p >= 12) {
    const uint8_t* r = resources.data() + p;
    if (GetU32(r) != 0x3842494D) break;  // "8BIM"
    const uint16_t id = GetU16(r + 4);
    // A name length of 0 takes 2 bytes, and a length of 3 takes 4.
    const size_t nameSize = (size_t{r[6]} + 2) & ~size_t{1};  // Pascal string padded to even
    if (resources.size() - p < 6 + nameSize + 4) break;
    const uint32_t size = GetU32(r + 6 + nameSize);
    const size_t dataStart = p + 6 + nameSize + 4;
    if (resources.size() - dataStart < size) break;
    if (id == psd::kResolutionResource && size >= 16) {
      const uint8_t* d = resources.data() + dataStart;
      const uint32_t unit = GetU16(d + 4) == 2 ? Resolution::kPerCentimetre : Resolution::kPerInch;
      // Adding half a unit before the shift rounds: 72.5, stored as 0x488000, becomes 73.
      return {(GetU32(d) + 0x8000) >> 16, (GetU32(d + 8) + 0x8000) >> 16, unit};
    }
    // A last resource may end on an odd byte without its pad.
    p = std::min(resources.size(), dataStart + ((size_t{size} + 1) & ~size_t{1}));
  }
  return {};
}

bool HasLayers(std::span<const uint8_t> layers) {
  if (layers.size() < 6) return false;
  // Looks for a non-zero section length followed by a non-zero layer count.
  return GetU32(layers.data()) != 0 && GetU16(layers.data() + 4) != 0;
}

// A header n of 0..127 copies n + 1 literal bytes. A header of -1..-127 repeats the next byte 1 -
// n times, so -2 gives 3 copies. A header of -128 is skipped. The call fails when the input runs
// out or a run would pass size; input left after size is filled is ignored.
bool UnpackBits(std::span<const uint8_t> in, uint8_t* out, size_t size) {
  size_t i = 0, o = 0;
  while (o < size) {
    if (i >= in.size()) return false;
    const int n = static_cast<int8_t>(in[i++]);
    if (n >= 0) {
      const size_t count = size_t(n) + 1;
      if (in.size() - i < count || size - o < count) return false;
      std::copy(in.begin() + i, in.begin() + i + count, out + o);
      i += count, o += count;
    } else if (n != -128) {
      const size_t count = size_t(1 - n);
      if (i >= in.size() || size - o < count) return false;
      std::fill(out + o, out + o + count, in[i++]);
      o += count;
    }
  }
  return true;
}

// Collects each used channel's rows into planes of RowBytes() per row;
// fault says why that failed for data of a known compression.
bool ReadPlanes(const PsdLayout& l, std::vector<uint8_t>& planes, DecodeFault& fault) {
  if (l.image.size() < 2) return false;
  const uint16_t compression = GetU16(l.image.data());
  const std::span<const uint8_t> data = l.image.subspan(2);
  const size_t rowBytes = l.RowBytes();
  // Only the channels the mode uses are decoded. The packed-length table still lists every
  // channel's rows, so allRows sizes that table and places the data after it.
  const size_t rows = size_t{l.ChannelsUsed()} * l.height;
  // Set before any early return, so a short file reports kCutShort. An unknown compression clears
  // it, and a row that does not unpack marks the data kDamaged.
  fault = DecodeFault::kCutShort;
  if (compression == psd::kRaw) {
    // Dividing keeps rows * rowBytes from overflowing. The raw rows of extra channels that follow
    // are left unread.
    if (data.size() / rowBytes < rows) return false;
    planes.assign(data.begin(), data.begin() + rows * rowBytes);
    return true;
  }
  if (compression != psd::kPackBits) {
    fault = DecodeFault::kNone;
    return false;
  }
  const size_t allRows = size_t{l.channels} * l.height;
  // Every row's packed length comes first; then a short file cannot claim
  // a huge picture. The decode holds the planes and the picture.
  const uint64_t decodeBytes = uint64_t{rows} * rowBytes + uint64_t{l.width} * l.height * l.OutputBits() / 8;
  if (data.size() / 2 < allRows ||
      (!CostsLittle(decodeBytes) && data.size() - allRows * 2 < rows * rowBytes / kPackBitsMostExpansion)) {
    return false;
  }
  planes.resize(rows * rowBytes);
  size_t position = allRows * 2;
  for (size_t row = 0; row < rows; ++row) {
    // The 16-bit lengths are read from the table in the same row order as the planes.
    const size_t packed = GetU16(data.data() + 2 * row);
    if (data.size() - position < packed) return false;
    if (!UnpackBits(data.subspan(position, packed), planes.data() + row * rowBytes, rowBytes)) {
      fault = DecodeFault::kDamaged;
      return false;
    }
    position += packed;
  }
  return true;
}

uint8_t Sample(const PsdLayout& l, const std::vector<uint8_t>& planes, uint32_t channel,
               uint32_t y, uint32_t x) {
  // The planes lie channel after channel, each made of height rows of RowBytes.
  const uint8_t* row = planes.data() + (size_t{channel} * l.height + y) * l.RowBytes();
  if (l.depth == 1) return (row[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255;  // 1 is black
  return row[size_t{x} * (l.depth / 8)];  // 16-bit samples: the high byte
}

void Interleave(const PsdLayout& l, const std::vector<uint8_t>& planes, Picture& picture) {
  uint8_t* out = picture.pixels.data();
  for (uint32_t y = 0; y < l.height; ++y) {
    for (uint32_t x = 0; x < l.width; ++x) {
      if (l.mode == psd::kCmyk) {
        // Stored inverted: 255 means no ink.
        const unsigned k = Sample(l, planes, 3, y, x);
        // Each colour is scaled by K. Example: a cyan sample of 255 (no cyan) with K 128 gives
        // (255 * 128 + 127) / 255 = 128.
        for (uint32_t c = 0; c < 3; ++c) *out++ = uint8_t((Sample(l, planes, c, y, x) * k + 127) / 255);
      } else {
        for (uint32_t c = 0; c < l.ChannelsUsed(); ++c) *out++ = Sample(l, planes, c, y, x);
      }
    }
  }
}

RewriteLoss LossOf(const PsdLayout& l) {
  // The first loss found wins, so a layered 16-bit CMYK file reports only kLayers.
  if (HasLayers(l.layers)) return RewriteLoss::kLayers;
  if (l.channels > l.ChannelsUsed()) return RewriteLoss::kExtraChannels;
  if (l.depth == 16) return RewriteLoss::kWideSamples;
  if (l.mode == psd::kCmyk || l.mode == psd::kDuotone || l.mode == psd::kBitmap) {
    return RewriteLoss::kColourModel;
  }
  return RewriteLoss::kNone;
}

}  // namespace

bool ReadPsdHeader(std::span<const uint8_t> file, ImageHeader& header) {
  PsdLayout l;
  if (!ParseLayout(file, l)) return false;
  header.width = l.width;
  header.height = l.height;
  header.channels = l.channels;
  header.bitsPerPixel = l.OutputBits();
  header.resolution = ReadResolution(l.resources);
  return true;
}

bool ReadPsd(std::span<const uint8_t> file, Picture& picture, DecodeFault* whole) {
  if (whole) *whole = DecodeFault::kNone;
  PsdLayout l;
  std::vector<uint8_t> planes;
  Picture result;
  // Checking PixelBufferSize at 4 bytes a pixel bounds the size before anything is allocated.
  if (!ParseLayout(file, l) || !PixelBufferSize(l.width, l.height, 4)) return false;
  DecodeFault fault = DecodeFault::kNone;
  if (!ReadPlanes(l, planes, fault)) {
    if (whole) *whole = fault;
    return false;
  }
  if (!result.Allocate(l.width, l.height, l.OutputBits())) return false;
  Interleave(l, planes, result);
  if (l.mode == psd::kIndexed) {
    for (int i = 0; i < 256; ++i) {
      // The colour table is planar: all 256 reds, then all greens, then all blues. Every entry is
      // opaque.
      result.palette[i] = {l.colourTable[i], l.colourTable[256 + i], l.colourTable[512 + i], 255};
    }
    result.paletteCount = 256;
  }
  result.resolution = ReadResolution(l.resources);
  result.loss = LossOf(l);
  picture = std::move(result);
  return true;
}

}  // namespace glx
