#include "model/imaging/formats/TiffReader.h"

#include <algorithm>
#include <vector>

#include "model/imaging/formats/CompressionBounds.h"
#include "model/imaging/formats/TiffMemory.h"
#include "model/imaging/pixels/Alpha.h"

namespace glx {

namespace {

struct TiffLayout {
  uint32_t width = 0, height = 0;
  uint16_t bits = 1, samples = 1, photometric = PHOTOMETRIC_MINISBLACK;
  uint16_t planar = PLANARCONFIG_CONTIG, format = SAMPLEFORMAT_UINT;
  uint16_t extraCount = 0;
  bool alpha = false;
  bool associated = false;  // colours stored multiplied by their alpha
  bool tiled = false;
  Resolution resolution;

  bool Grey() const {
    return photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
  }
  // Layouts read row by row as they are stored.
  bool Direct() const {
    if (tiled || planar != PLANARCONFIG_CONTIG || format != SAMPLEFORMAT_UINT) return false;
    if ((Grey() || photometric == PHOTOMETRIC_PALETTE) && samples == 1) {
      return bits == 1 || bits == 2 || bits == 4 || bits == 8;
    }
    if (bits != 8) return false;
    return (Grey() && samples == 2 && alpha) ||
           (photometric == PHOTOMETRIC_RGB && (samples == 3 || (samples == 4 && alpha)));
  }
  uint32_t OutputBits() const {
    if (Direct()) return samples == 1 ? 8 : samples * 8u;
    return alpha ? 32 : 24;
  }
};

Resolution ResolutionOf(TIFF* tiff) {
  float x = 0, y = 0;
  uint16_t unit = RESUNIT_INCH;
  if (!TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) || !TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y)) {
    return {};
  }
  TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
  if (unit != RESUNIT_INCH && unit != RESUNIT_CENTIMETER) return {};
  return {uint32_t(x + 0.5f), uint32_t(y + 0.5f),
          unit == RESUNIT_INCH ? Resolution::kPerInch : Resolution::kPerCentimetre};
}

bool ParseLayout(TIFF* tiff, TiffLayout& l) {
  if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &l.width) ||
      !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &l.height)) {
    return false;
  }
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &l.bits);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &l.samples);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &l.planar);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &l.format);
  if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &l.photometric)) {
    l.photometric = l.samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
  }
  uint16_t* extras = nullptr;
  if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &l.extraCount, &extras) && l.extraCount > 0 && extras) {
    l.alpha = extras[0] == EXTRASAMPLE_ASSOCALPHA || extras[0] == EXTRASAMPLE_UNASSALPHA;
    l.associated = extras[0] == EXTRASAMPLE_ASSOCALPHA;
  }
  l.tiled = TIFFIsTiled(tiff);
  l.resolution = ResolutionOf(tiff);
  return PixelBufferSize(l.width, l.height, 4).has_value();
}

void ReadColourMap(TIFF* tiff, const TiffLayout& l, Picture& picture) {
  uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
  if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue)) return;
  const uint32_t count = 1u << l.bits;
  for (uint32_t i = 0; i < count; ++i) {
    picture.palette[i] = {uint8_t(red[i] >> 8), uint8_t(green[i] >> 8), uint8_t(blue[i] >> 8), 255};
  }
  picture.paletteCount = count;
}

// Widens 1, 2 and 4-bit samples to a byte each: palette indices as they
// are, grey levels scaled to 0..255 (and turned round for white-is-zero).
void WidenRow(const std::vector<uint8_t>& in, const TiffLayout& l, uint8_t* out, size_t count) {
  const bool palette = l.photometric == PHOTOMETRIC_PALETTE;
  const unsigned top = (1u << l.bits) - 1;
  for (size_t i = 0; i < count; ++i) {
    unsigned v = l.bits == 8 ? in[i] : (in[i * l.bits / 8] >> (8 - l.bits - (i * l.bits) % 8)) & top;
    if (!palette) v = v * 255 / top;
    if (l.photometric == PHOTOMETRIC_MINISWHITE && (i % l.samples) == 0) v = 255 - v;
    out[i] = uint8_t(v);
  }
}

bool ReadDirect(TIFF* tiff, const TiffLayout& l, Picture& picture) {
  const tmsize_t scanline = TIFFScanlineSize(tiff);
  if (scanline <= 0) return false;
  std::vector<uint8_t> row(static_cast<size_t>(scanline));
  const size_t samplesPerRow = size_t{l.width} * l.samples;
  if ((samplesPerRow * l.bits + 7) / 8 > row.size()) return false;
  for (uint32_t y = 0; y < l.height; ++y) {
    if (DecodeStopRequested() || TIFFReadScanline(tiff, row.data(), y, 0) < 0) return false;
    WidenRow(row, l, picture.pixels.data() + y * picture.Stride(), samplesPerRow);
  }
  if (l.photometric == PHOTOMETRIC_PALETTE) ReadColourMap(tiff, l, picture);
  return l.photometric != PHOTOMETRIC_PALETTE || picture.paletteCount > 0;
}

// Ends libtiff's RGBA reading.
struct RgbaReading {
  TIFFRGBAImage image{};
  bool begun = false;
  ~RgbaReading() {
    if (begun) TIFFRGBAImageEnd(&image);
  }
};

// Whether libtiff, asked for the picture top row first, fills each band of
// rows from its bottom up: a picture stored from its bottom row.
bool StoredBottomUp(uint16_t orientation) {
  return orientation == ORIENTATION_BOTLEFT || orientation == ORIENTATION_BOTRIGHT ||
         orientation == ORIENTATION_LEFTBOT || orientation == ORIENTATION_RIGHTBOT;
}

// Rows read in one go: as many whole strips (or rows of tiles) as come to
// about 64 rows, and at least one.
uint32_t BandRows(TIFF* tiff, const TiffLayout& l) {
  uint32_t unit = 0;
  if (l.tiled)
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &unit);
  else
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &unit);
  unit = std::clamp(unit, 1u, l.height);
  return unit * std::max(1u, 64 / unit);
}

// Band by band, as libtiff's own strip reader does, so a decode no longer
// wanted ends at the next band; each band lands where a whole read would
// put its rows.
bool ReadThroughRgba(TIFF* tiff, const TiffLayout& l, Picture& picture) {
  char message[1024];
  RgbaReading reading;
  if (!TIFFRGBAImageOK(tiff, message) || !TIFFRGBAImageBegin(&reading.image, tiff, 0, message)) return false;
  reading.begun = true;
  reading.image.req_orientation = ORIENTATION_TOPLEFT;
  const bool bottomUp = StoredBottomUp(reading.image.orientation);
  const uint32_t band = BandRows(tiff, l);
  std::vector<uint32_t> raster(size_t{l.width} * l.height);
  for (uint32_t row = 0; row < l.height; row += band) {
    if (DecodeStopRequested()) return false;
    const uint32_t rows = std::min(band, l.height - row);
    const uint32_t top = bottomUp ? l.height - row - rows : row;
    reading.image.row_offset = static_cast<int>(row);
    if (!TIFFRGBAImageGet(&reading.image, raster.data() + size_t{top} * l.width, l.width, rows)) return false;
  }
  uint8_t* out = picture.pixels.data();
  for (uint32_t v : raster) {
    *out++ = uint8_t(TIFFGetR(v));
    *out++ = uint8_t(TIFFGetG(v));
    *out++ = uint8_t(TIFFGetB(v));
    if (l.alpha) *out++ = uint8_t(TIFFGetA(v));
  }
  return true;
}

RewriteLoss LossOf(TIFF* tiff, const TiffLayout& l) {
  if (TIFFNumberOfDirectories(tiff) > 1) return RewriteLoss::kPages;
  if (l.bits > 8) return RewriteLoss::kWideSamples;
  if (l.extraCount > (l.alpha ? 1 : 0)) return RewriteLoss::kExtraChannels;
  if (!l.Direct() && l.photometric != PHOTOMETRIC_RGB && l.photometric != PHOTOMETRIC_YCBCR) {
    return RewriteLoss::kColourModel;
  }
  return RewriteLoss::kNone;
}

// The strips, or the tiles, of the first page: libtiff counts strips from
// the rows a strip holds, which a tiled page does not state.
uint32_t StrileCount(TIFF* tiff) { return TIFFIsTiled(tiff) ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff); }

// Whether a strip (or tile) of the first page lies past the end of the file.
bool StripsPastTheEnd(TIFF* tiff, uint64_t fileSize) {
  for (uint32_t i = 0; i < StrileCount(tiff); ++i) {
    const uint64_t offset = TIFFGetStrileOffset(tiff, i);
    if (offset > fileSize || TIFFGetStrileByteCount(tiff, i) > fileSize - offset) return true;
  }
  return false;
}

// The most one stored byte of the page can expand to in its compression;
// 0 where there is no bound: JPEG may be arithmetic-coded, and WebP, LERC
// and JBIG code a plain picture in next to nothing.
uint64_t MostExpansion(uint16_t compression, const TiffLayout& l) {
  switch (compression) {
    case COMPRESSION_NONE: return 1;
    case COMPRESSION_PACKBITS: return kPackBitsMostExpansion;
    case COMPRESSION_LZW: return kTiffLzwMostExpansion;
    case COMPRESSION_ADOBE_DEFLATE: case COMPRESSION_DEFLATE: return kDeflateMostExpansion;
    case COMPRESSION_ZSTD: return kZstdMostExpansion;
    case COMPRESSION_LZMA: return kXzMostExpansion;
    // A fax row takes at least a bit, however wide it is.
    case COMPRESSION_CCITTRLE: case COMPRESSION_CCITTRLEW: case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
      return 8 * ((uint64_t{l.width} * l.samples * l.bits + 7) / 8);
    default: return 0;
  }
}

// The bytes the page's strips (or tiles) hold, counted until enough: each
// count cut at the end of the file, all of them together no more than the
// file (strips may share their bytes). A file that lacks its counts has
// libtiff's estimate instead.
uint64_t StoredBytes(TIFF* tiff, uint64_t fileSize, uint64_t enough) {
  uint64_t stored = 0;
  for (uint32_t i = 0; i < StrileCount(tiff) && stored < enough; ++i) {
    const uint64_t offset = TIFFGetStrileOffset(tiff, i);
    if (offset < fileSize) stored += std::min(TIFFGetStrileByteCount(tiff, i), fileSize - offset);
  }
  return std::min(stored, fileSize);
}

// What the decode of the first page allocates (the other pages are never
// decoded): the picture, and a row at the file's depth where the page is
// read row by row; otherwise libtiff's raster of 4 bytes a pixel and a
// whole strip or tile at the file's depth.
uint64_t DecodeBytes(TIFF* tiff, const TiffLayout& l) {
  const uint64_t pixels = uint64_t{l.width} * l.height;
  const uint64_t picture = pixels * l.OutputBits() / 8;
  if (l.Direct()) return picture + TIFFScanlineSize64(tiff);
  return picture + pixels * 4 + (l.tiled ? TIFFTileSize64(tiff) : TIFFStripSize64(tiff));
}

// Whether the page's strips can hold the samples its header claims, where
// the compression's expansion has a bound. YCbCr may keep its colour at a
// fraction of the pixels, so only its brightness is counted.
bool HoldsPicture(TIFF* tiff, const TiffLayout& l, uint64_t fileSize) {
  if (CostsLittle(DecodeBytes(tiff, l))) return true;
  uint16_t compression = COMPRESSION_NONE;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
  const uint64_t expansion = MostExpansion(compression, l);
  if (expansion == 0) return true;
  const uint64_t samples = l.photometric == PHOTOMETRIC_YCBCR ? 1 : l.samples;
  const uint64_t claimed = uint64_t{l.width} * l.height * samples * l.bits / 8;
  const uint64_t need = (claimed + expansion - 1) / expansion;
  return StoredBytes(tiff, fileSize, need) >= need;
}

}  // namespace

bool ReadTiffHeader(std::span<const uint8_t> file, ImageHeader& header) {
  TiffHandle handle(file);
  TiffLayout l;
  if (!handle.Get() || !ParseLayout(handle.Get(), l)) return false;
  header.width = l.width;
  header.height = l.height;
  header.bitsPerPixel = l.OutputBits();
  header.resolution = l.resolution;
  return true;
}

bool ReadTiff(std::span<const uint8_t> file, Picture& picture, DecodeFault* whole) {
  if (whole) *whole = DecodeFault::kNone;
  TiffHandle handle(file);
  TIFF* tiff = handle.Get();
  TiffLayout l;
  Picture result;
  if (!tiff || !ParseLayout(tiff, l)) return false;
  // Before the picture is allocated: a few bytes must not claim gigabytes.
  if (!HoldsPicture(tiff, l, file.size())) {
    if (whole) *whole = StripsPastTheEnd(tiff, file.size()) ? DecodeFault::kCutShort : DecodeFault::kDamaged;
    return false;
  }
  if (!result.Allocate(l.width, l.height, l.OutputBits())) return false;
  // libtiff complains of a strip it cannot read or decode, and the RGBA
  // reader then goes on with the next.
  const int complaints = handle.Complaints();
  const bool read = l.Direct() ? ReadDirect(tiff, l, result) : ReadThroughRgba(tiff, l, result);
  const bool cut = whole && StripsPastTheEnd(tiff, file.size());
  if (whole && (cut || handle.Complaints() != complaints)) {
    *whole = cut ? DecodeFault::kCutShort : DecodeFault::kDamaged;
    return false;
  }
  if (!read) return false;
  // libtiff's RGBA raster multiplies the colours by their alpha whatever
  // the file holds.
  if (l.alpha && (l.associated || !l.Direct())) StraightenAlpha(result);
  result.resolution = l.resolution;
  result.fileBitDepth = l.bits;
  result.loss = LossOf(tiff, l);
  picture = std::move(result);
  return true;
}

}  // namespace glx
