/*
 * Encodes a picture as a single-page, LZW-compressed TIFF into out through a TiffHandle over that
 * vector. WriteTiff checks the bit depth, then sets the layout, palette (for indexed pictures) and
 * resolution tags before the first scanline is written. Rows are then written top to bottom, and
 * Close decides the result.
 */
#include "model/imaging/formats/TiffWriter.h"

#include <algorithm>
#include <vector>

#include "model/imaging/formats/TiffMemory.h"

namespace glx {

namespace {

void SetLayout(TIFF* tiff, const Picture& picture) {
  const uint16_t samples = static_cast<uint16_t>(picture.BytesPerPixel());
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, picture.width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, picture.height);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  // An indexed picture is written as palette whatever its sample count; otherwise one or two
  // samples are grey (alpha at two) and three or four are RGB.
  const uint16_t photometric = picture.Indexed() ? PHOTOMETRIC_PALETTE
                               : samples <= 2    ? PHOTOMETRIC_MINISBLACK
                                                 : PHOTOMETRIC_RGB;
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
  // Differencing neighbours helps LZW on photographs, not on indices.
  if (!picture.Indexed()) TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
  if (samples == 2 || samples == 4) {
    const uint16_t alpha = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &alpha);
  }
  // TIFFDefaultStripSize works from the width and samples already set, so it comes last.
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
}

void SetColourMap(TIFF* tiff, const Picture& picture) {
  std::vector<uint16_t> red(256), green(256), blue(256);
  for (int i = 0; i < 256; ++i) {
    // Widens each 8-bit entry to the 16-bit range of the colour map: 255 × 257 = 65535, and 0
    // stays 0.
    red[i] = uint16_t(picture.palette[i].red * 257);
    green[i] = uint16_t(picture.palette[i].green * 257);
    blue[i] = uint16_t(picture.palette[i].blue * 257);
  }
  TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
}

void SetResolution(TIFF* tiff, const Resolution& r) {
  // An unknown resolution writes no resolution tags.
  if (!r.Known()) return;
  const bool perCm = r.unit == Resolution::kPerCentimetre;
  const bool perMetre = r.unit == Resolution::kPerMetre;
  // TIFF has no per-metre unit, so such values are written per centimetre: 3780 per metre becomes
  // 37.8 per centimetre.
  const float scale = perMetre ? 0.01f : 1.0f;
  TIFFSetField(tiff, TIFFTAG_XRESOLUTION, r.horizontal * scale);
  TIFFSetField(tiff, TIFFTAG_YRESOLUTION, r.vertical * scale);
  TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, perCm || perMetre ? RESUNIT_CENTIMETER : RESUNIT_INCH);
}

}  // namespace

bool WriteTiff(std::vector<uint8_t>& out, const Picture& picture) {
  // Only whole-byte depths up to 32 bits are accepted, so a 1-bit or 48-bit picture fails before
  // any output is made.
  if (picture.Empty() || picture.bitsPerPixel % 8 != 0 || picture.bitsPerPixel > 32) return false;
  TiffHandle handle(out);
  TIFF* tiff = handle.Get();
  if (!tiff) return false;
  SetLayout(tiff, picture);
  if (picture.Indexed()) SetColourMap(tiff, picture);
  SetResolution(tiff, picture.resolution);
  // The predictor and the encoder work in the buffer they are given, so
  // every row goes through a copy.
  std::vector<uint8_t> row(picture.Stride());
  for (uint32_t y = 0; y < picture.height; ++y) {
    const uint8_t* source = picture.pixels.data() + size_t{y} * picture.Stride();
    std::copy(source, source + row.size(), row.begin());
    if (TIFFWriteScanline(tiff, row.data(), y, 0) < 0) return false;
  }
  return handle.Close();
}

}  // namespace glx
