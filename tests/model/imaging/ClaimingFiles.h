#pragma once
// Files of every format the readers take, a few hundred bytes or less,
// whose headers claim a picture far larger than their data can hold: the
// least a header needs, or a small real file with its size edited. The
// hostile-input tests and the memory bench share them; nothing here needs
// the test framework.

#include <tiff.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/imaging/formats/BmpWriter.h"
#include "model/imaging/formats/PsdWriter.h"
#include "model/imaging/pixels/Picture.h"
#include "platform/ByteOrder.h"

namespace glx::test {

namespace claiming {

inline void PutBig16(uint8_t* at, uint32_t value) {
  at[0] = uint8_t(value >> 8);
  at[1] = uint8_t(value);
}

inline void PutBig32(uint8_t* at, uint32_t value) {
  PutBig16(at, value >> 16);
  PutBig16(at + 2, value);
}

inline void AppendPngChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  uint8_t number[4];
  PutBig32(number, uint32_t(data.size()));
  png.insert(png.end(), number, number + 4);
  const size_t typeAt = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  PutBig32(number, uint32_t(crc32(0, &png[typeAt], uInt(4 + data.size()))));
  png.insert(png.end(), number, number + 4);
}

inline Picture Small(uint32_t bits) {
  Picture picture;
  picture.Allocate(4, 4, bits);
  for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = uint8_t(i * 37);
  return picture;
}

}  // namespace claiming

// 69 bytes: an 8-bit RGBA header and one IDAT holding the start of the
// first row.
inline std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header(13, 0);
  claiming::PutBig32(&header[0], width);
  claiming::PutBig32(&header[4], height);
  header[8] = 8;  // bits a sample
  header[9] = 6;  // RGBA
  claiming::AppendPngChunk(png, "IHDR", header);
  const std::vector<uint8_t> row(4, 0);
  std::vector<uint8_t> data(compressBound(uLong(row.size())));
  uLongf size = uLongf(data.size());
  compress(data.data(), &size, row.data(), uLong(row.size()));
  data.resize(size);
  claiming::AppendPngChunk(png, "IDAT", data);
  claiming::AppendPngChunk(png, "IEND", {});
  return png;
}

// A little-endian TIFF of width x height in one strip, or in tiles of
// 16384 x 16384, of the given compression: 8-bit RGB, or bilevel for the
// fax compressions. Every strip or tile points at the same 16 bytes of
// data.
inline std::vector<uint8_t> TiffClaiming(uint32_t width, uint32_t height, uint16_t compression, bool tiled) {
  const bool fax = compression == COMPRESSION_CCITTRLE || compression == COMPRESSION_CCITTFAX3 ||
                   compression == COMPRESSION_CCITTFAX4 || compression == COMPRESSION_CCITTRLEW;
  constexpr uint32_t kTile = 16384;
  const uint32_t pieces = tiled ? ((width + kTile - 1) / kTile) * ((height + kTile - 1) / kTile) : 1;
  struct Entry { uint16_t tag, type; uint32_t count, value; };
  enum : uint16_t { kShort = 3, kLong = 4 };
  std::vector<Entry> entries = {
      {TIFFTAG_IMAGEWIDTH, kLong, 1, width},
      {TIFFTAG_IMAGELENGTH, kLong, 1, height},
      {TIFFTAG_BITSPERSAMPLE, kShort, fax ? 1u : 3u, fax ? 1u : 0u},  // 3 counts: placed below
      {TIFFTAG_COMPRESSION, kShort, 1, compression},
      {TIFFTAG_PHOTOMETRIC, kShort, 1, fax ? uint32_t{PHOTOMETRIC_MINISWHITE} : uint32_t{PHOTOMETRIC_RGB}},
  };
  if (!tiled) entries.push_back({TIFFTAG_STRIPOFFSETS, kLong, 1, 0});
  entries.push_back({TIFFTAG_SAMPLESPERPIXEL, kShort, 1, fax ? 1u : 3u});
  if (!tiled) {
    entries.push_back({TIFFTAG_ROWSPERSTRIP, kLong, 1, height});
    entries.push_back({TIFFTAG_STRIPBYTECOUNTS, kLong, 1, 16});
  }
  entries.push_back({TIFFTAG_PLANARCONFIG, kShort, 1, PLANARCONFIG_CONTIG});
  if (tiled) {
    entries.push_back({TIFFTAG_TILEWIDTH, kLong, 1, kTile});
    entries.push_back({TIFFTAG_TILELENGTH, kLong, 1, kTile});
    entries.push_back({TIFFTAG_TILEOFFSETS, kLong, pieces, 0});
    entries.push_back({TIFFTAG_TILEBYTECOUNTS, kLong, pieces, 16});
  }
  // The header, the directory, then what does not fit in an entry: the
  // three sample sizes, the tile tables, and the data.
  const uint32_t afterDirectory = 8 + 2 + uint32_t(entries.size()) * 12 + 4;
  const uint32_t samplesAt = afterDirectory;
  const uint32_t offsetsAt = samplesAt + 6, countsAt = offsetsAt + 4 * pieces;
  const uint32_t dataAt = tiled && pieces > 1 ? countsAt + 4 * pieces : offsetsAt;
  std::vector<uint8_t> tiff(dataAt + 16, 0);
  tiff[0] = tiff[1] = 'I';
  PutU16(&tiff[2], 42);
  PutU32(&tiff[4], 8);
  PutU16(&tiff[8], uint16_t(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    Entry e = entries[i];
    const bool offsets = e.tag == TIFFTAG_STRIPOFFSETS || e.tag == TIFFTAG_TILEOFFSETS;
    const bool counts = e.tag == TIFFTAG_TILEBYTECOUNTS;
    if (e.tag == TIFFTAG_BITSPERSAMPLE && e.count == 3) {
      for (int s = 0; s < 3; ++s) PutU16(&tiff[samplesAt + 2 * s], 8);
      e.value = samplesAt;
    } else if (offsets || counts) {
      const uint32_t perPiece = offsets ? dataAt : 16;
      if (e.count == 1) {
        e.value = perPiece;
      } else {
        for (uint32_t p = 0; p < pieces; ++p) PutU32(&tiff[(offsets ? offsetsAt : countsAt) + 4 * p], perPiece);
        e.value = offsets ? offsetsAt : countsAt;
      }
    }
    uint8_t* at = &tiff[10 + 12 * i];
    PutU16(at, e.tag);
    PutU16(at + 2, e.type);
    PutU32(at + 4, e.count);
    if (e.type == kShort && e.count == 1)
      PutU16(at + 8, uint16_t(e.value));
    else
      PutU32(at + 8, e.value);
  }
  return tiff;
}

// A JPEG of 16 x 16 pixels in YCbCr, baseline or progressive, or of 8 x 8
// in CMYK (four components at full size), whose frame header then claims
// width x height.
inline std::vector<uint8_t> JpegClaiming(uint32_t width, uint32_t height, bool progressive, bool cmyk = false) {
  const int side = cmyk ? 8 : 16;
  std::vector<uint8_t> samples(size_t(side * side * (cmyk ? 4 : 3)));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = uint8_t(i * 37);
  tjhandle handle = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  tjCompress2(handle, samples.data(), side, 0, side, cmyk ? TJPF_CMYK : TJPF_RGB, &jpeg, &size,
              cmyk ? TJSAMP_444 : TJSAMP_420, 90, progressive ? TJFLAG_PROGRESSIVE : 0);
  std::vector<uint8_t> bytes(jpeg, jpeg + size);
  tjFree(jpeg);
  tjDestroy(handle);
  const uint8_t frame = progressive ? 0xC2 : 0xC0;
  for (size_t i = 2; i + 9 < bytes.size(); i += 2 + (size_t{bytes[i + 2]} << 8 | bytes[i + 3])) {
    if (bytes[i + 1] != frame) continue;
    claiming::PutBig16(&bytes[i + 5], height);
    claiming::PutBig16(&bytes[i + 7], width);
    break;
  }
  return bytes;
}

// A GIF of one red pixel on a 1 x 1 screen: 35 bytes.
inline std::vector<uint8_t> OnePixelGif() {
  return {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 255, 0, 0, 0, 0, 0,
          0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B};
}

// The one-pixel GIF on a screen of width x height.
inline std::vector<uint8_t> GifClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> gif = OnePixelGif();
  PutU16(&gif[6], uint16_t(width));
  PutU16(&gif[8], uint16_t(height));
  return gif;
}

// A 4 x 4 RGB BMP whose header then claims width x height.
inline std::vector<uint8_t> BmpClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> bmp;
  WriteBmp(bmp, claiming::Small(24));
  PutU32(&bmp[18], width);
  PutU32(&bmp[22], height);
  return bmp;
}

// An 8-bit run-length BMP of two colours and nothing but its end code,
// claiming width x height: valid at any size, since the end code leaves
// every pixel at 0.
inline std::vector<uint8_t> RunLengthBmpClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> bmp(14 + 40 + 2 * 4 + 2, 0);
  bmp[0] = 'B', bmp[1] = 'M';
  PutU32(&bmp[2], uint32_t(bmp.size()));
  PutU32(&bmp[10], 14 + 40 + 2 * 4);  // where the data starts
  PutU32(&bmp[14], 40);
  PutU32(&bmp[18], width);
  PutU32(&bmp[22], height);
  bmp[26] = 1, bmp[28] = 8;  // one plane, 8 bits
  PutU32(&bmp[30], 1);       // RLE8
  PutU32(&bmp[34], 2);
  PutU32(&bmp[46], 2);  // colours
  std::fill_n(bmp.end() - 2 - 4, 3, 0xFF);  // the second colour white
  bmp.back() = 1;                            // 0, 1: the end of the bitmap
  return bmp;
}

// A 4 x 4 RGB PSD whose header then claims width x height.
inline std::vector<uint8_t> PsdClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> psd;
  WritePsd(psd, claiming::Small(24));
  claiming::PutBig32(&psd[14], height);
  claiming::PutBig32(&psd[18], width);
  return psd;
}

}  // namespace glx::test
