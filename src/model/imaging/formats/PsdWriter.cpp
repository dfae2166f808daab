/*
 * Encodes a Picture as a PSD file appended to out. The file holds a header, a colour table, a
 * resolution resource, an empty layers section and one PackBits composite. WritePsd first flattens
 * 16- and 32-bit pictures onto white in a copy. It then refuses anything not 8 or 24 bits, or
 * larger than the reader accepts, and chooses RGB, indexed or grey mode. The helpers write each
 * section in file order, big-endian.
 */
#include "model/imaging/formats/PsdWriter.h"

#include <vector>

#include "model/imaging/formats/PsdFormat.h"
#include "model/imaging/formats/PsdReader.h"
#include "model/imaging/pixels/Alpha.h"

namespace glx {

namespace {

// Big-endian appends.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v >> 16);
  Put16(out, v);
}

// Writes 26 bytes, the size the reader checks: the signature, version 1, six reserved zeros, then
// channels, height, width, depth 8 and mode.
void Header(std::vector<uint8_t>& out, const Picture& picture, uint16_t channels, uint16_t mode) {
  for (char c : {'8', 'B', 'P', 'S'}) out.push_back(uint8_t(c));
  Put16(out, 1);
  out.insert(out.end(), 6, 0);
  Put16(out, channels);
  Put32(out, picture.height);
  Put32(out, picture.width);
  Put16(out, 8);
  Put16(out, mode);
}

void ColourTable(std::vector<uint8_t>& out, const Picture& picture) {
  if (!picture.Indexed()) return Put32(out, 0);
  Put32(out, 768);
  for (int c = 0; c < 3; ++c) {
    for (int i = 0; i < 256; ++i) {
      const PaletteEntry& e = picture.palette[i];
      out.push_back(c == 0 ? e.red : c == 1 ? e.green : e.blue);
    }
  }
}

void Resources(std::vector<uint8_t>& out, const Resolution& r) {
  if (!r.Known()) return Put32(out, 0);
  // The 28 bytes are a 4-byte signature, a 2-byte id, a 2-byte empty name, a 4-byte size and the
  // 16-byte resolution block.
  Put32(out, 28);
  Put32(out, 0x3842494D);  // "8BIM"
  Put16(out, psd::kResolutionResource);
  Put16(out, 0);           // empty name, padded to even
  Put32(out, 16);
  const bool perCm = r.unit == Resolution::kPerCentimetre;
  const uint16_t unit = perCm ? 2 : 1;
  for (uint32_t value : {r.horizontal, r.vertical}) {
    // Per-centimetre values are stored as they are, and others are converted with PerInch.
    // Shifting left by 16 turns the whole number into a 16.16 fixed-point value.
    Put32(out, (perCm ? value : r.PerInch(value)) << 16);
    Put16(out, unit);
    Put16(out, unit);
  }
}

// PackBits: runs of 3 or more equal bytes as (1 - n, byte), the rest as
// literals of up to 128 bytes led by n - 1.
void PackBits(const uint8_t* in, size_t size, std::vector<uint8_t>& out) {
  size_t i = 0;
  while (i < size) {
    size_t run = 1;
    while (i + run < size && run < 128 && in[i + run] == in[i]) ++run;
    // Example: five equal bytes go out as the header 1 - 5 = -4 followed by the byte. Runs stop at
    // 128, so the header is never -128, which the reader skips.
    if (run >= 3) {
      out.push_back(uint8_t(1 - int(run)));
      out.push_back(in[i]);
      i += run;
      continue;
    }
    size_t literal = 0;
    // A literal stops before three equal bytes, which are then packed as a run. Because run was
    // under 3, at least one byte is taken each time.
    while (i + literal < size && literal < 128) {
      if (i + literal + 2 < size && in[i + literal] == in[i + literal + 1] &&
          in[i + literal] == in[i + literal + 2]) {
        break;
      }
      ++literal;
    }
    out.push_back(uint8_t(literal - 1));
    out.insert(out.end(), in + i, in + i + literal);
    i += literal;
  }
}

// Compression tag, every row's packed length, then the packed rows,
// channel after channel.
void ImageData(std::vector<uint8_t>& out, const Picture& picture, uint32_t channels) {
  Put16(out, psd::kPackBits);
  const size_t countsAt = out.size();
  // Space for every row's 16-bit length is reserved here and filled in as each row is packed. A
  // row of at most 30000 bytes packs to at most 30000 plus one header per 128 bytes, which is
  // under 65536.
  out.resize(out.size() + size_t{channels} * picture.height * 2);
  std::vector<uint8_t> plane(picture.width);
  const uint32_t step = picture.BytesPerPixel();
  for (uint32_t c = 0; c < channels; ++c) {
    for (uint32_t y = 0; y < picture.height; ++y) {
      const uint8_t* row = picture.pixels.data() + size_t{y} * picture.Stride();
      // Gathers byte c of each pixel into one plane row.
      for (uint32_t x = 0; x < picture.width; ++x) plane[x] = row[size_t{x} * step + c];
      const size_t before = out.size();
      PackBits(plane.data(), plane.size(), out);
      const size_t packed = out.size() - before;
      const size_t at = countsAt + (size_t{c} * picture.height + y) * 2;
      out[at] = uint8_t(packed >> 8), out[at + 1] = uint8_t(packed);
    }
  }
}

}  // namespace

bool WritePsd(std::vector<uint8_t>& out, const Picture& original) {
  Picture opaque;
  const Picture* picture = &original;
  if (original.bitsPerPixel == 16 || original.bitsPerPixel == 32) {
    opaque = original;
    // The file's composite keeps no transparency: it stands on white.
    ConvertToOpaque(opaque, kWhiteMatte);
    picture = &opaque;
  }
  if (picture->Empty() || (picture->bitsPerPixel != 8 && picture->bitsPerPixel != 24) ||
      picture->width > kMaxPsdSide || picture->height > kMaxPsdSide) {
    return false;
  }
  const uint16_t channels = picture->bitsPerPixel == 24 ? 3 : 1;
  const uint16_t mode = channels == 3 ? psd::kRgb : picture->Indexed() ? psd::kIndexed : psd::kGrey;
  Header(out, *picture, channels, mode);
  ColourTable(out, *picture);
  Resources(out, picture->resolution);
  Put32(out, 0);  // no layers: the composite is the whole picture
  ImageData(out, *picture, channels);
  return true;
}

}  // namespace glx
