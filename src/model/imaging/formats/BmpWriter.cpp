/*
 * Encodes a Picture as a BMP appended to out: WriteBmp picks the stored depth, sizes the file and
 * refuses anything a 32-bit size or signed 32-bit side cannot hold, then writes both headers, the
 * palette from PaletteBytes for 8-bit pictures, and each row through EncodeRow into one reused
 * buffer, bottom row first.
 */
#include "model/imaging/formats/BmpWriter.h"

#include <limits>
#include <vector>

#include "platform/ByteOrder.h"

namespace glx {

namespace {

// The 14-byte file header plus the 40-byte info header; the palette starts right after them.
constexpr uint32_t kHeadersSize = 14 + 40;

std::vector<uint8_t> PaletteBytes(const Picture& picture) {
  // An 8-bit picture that is not Indexed gets a 256-entry grey ramp; entries are stored blue,
  // green, red, then a zero byte.
  const uint32_t count = picture.Indexed() ? picture.paletteCount : 256;
  std::vector<uint8_t> bytes(size_t{count} * 4, 0);
  for (uint32_t i = 0; i < count; ++i) {
    const PaletteEntry e = picture.Indexed() ? picture.palette[i]
                                             : PaletteEntry{uint8_t(i), uint8_t(i), uint8_t(i)};
    bytes[4 * i] = e.blue, bytes[4 * i + 1] = e.green, bytes[4 * i + 2] = e.red;
  }
  return bytes;
}

void EncodeRow(const Picture& picture, uint32_t y, uint32_t bits, std::vector<uint8_t>& row) {
  const uint8_t* in = picture.pixels.data() + size_t{y} * picture.Stride();
  for (uint32_t x = 0; x < picture.width; ++x) {
    uint8_t* out = row.data() + size_t{x} * (bits / 8);
    switch (picture.bitsPerPixel) {
      case 8: out[0] = in[x]; break;
      // Two-byte pixels: the first byte goes into blue, green and red, the second into the fourth
      // byte.
      case 16: out[0] = out[1] = out[2] = in[2 * x], out[3] = in[2 * x + 1]; break;
      case 24: out[0] = in[3 * x + 2], out[1] = in[3 * x + 1], out[2] = in[3 * x]; break;
      default:
        out[0] = in[4 * x + 2], out[1] = in[4 * x + 1], out[2] = in[4 * x], out[3] = in[4 * x + 3];
    }
  }
}

}  // namespace

bool WriteBmp(std::vector<uint8_t>& out, const Picture& picture) {
  const uint32_t bits = picture.bitsPerPixel == 16 ? 32 : picture.bitsPerPixel;
  if (picture.Empty() || (bits != 8 && bits != 24 && bits != 32)) return false;
  const std::vector<uint8_t> palette = bits == 8 ? PaletteBytes(picture) : std::vector<uint8_t>();
  // Rows pad to 4 bytes: width 3 at 24 bits is 72 bits, (72 + 31) / 32 = 3 words, 12 bytes.
  const uint64_t stride = (uint64_t{picture.width} * bits + 31) / 32 * 4;
  const uint64_t offset = kHeadersSize + palette.size();
  const uint64_t total = offset + stride * picture.height;
  if (total > std::numeric_limits<uint32_t>::max() ||
      picture.width > uint32_t(INT32_MAX) || picture.height > uint32_t(INT32_MAX)) {
    return false;
  }
  const Resolution& r = picture.resolution;
  RecordWriter header(kHeadersSize);
  header.U8('B').U8('M').U32(uint32_t(total)).U32(0).U32(uint32_t(offset));
  header.U32(40).I32(int32_t(picture.width)).I32(int32_t(picture.height)).U16(1).U16(uint16_t(bits));
  header.U32(0).U32(uint32_t(stride * picture.height));
  header.U32(r.Known() ? r.PerMetre(r.horizontal) : 0).U32(r.Known() ? r.PerMetre(r.vertical) : 0);
  header.U32(uint32_t(palette.size() / 4)).U32(0);
  out.reserve(out.size() + total);
  out.insert(out.end(), header.Data().begin(), header.Data().end());
  out.insert(out.end(), palette.begin(), palette.end());
  // The padding bytes stay zero across rows, since EncodeRow writes only pixel bytes.
  std::vector<uint8_t> row(stride, 0);
  for (uint32_t stored = 0; stored < picture.height; ++stored) {
    // A positive height in the header means rows run bottom-up, so stored row 0 is the picture's
    // last row.
    EncodeRow(picture, picture.height - 1 - stored, bits, row);
    out.insert(out.end(), row.begin(), row.end());
  }
  return true;
}

}  // namespace glx
