// A decode no longer wanted ends at its next row, scan or band of strips:
// every reader of a costly format asks whether the decode under way is to
// stop (through the budget share it holds) and then fails as for a file it
// cannot read. The TIFF reader reads band by band for that, and each band
// must land where libtiff's whole-picture read puts its rows, whatever the
// file's orientation and layout.

#include <gtest/gtest.h>

#include <png.h>
#include <tiffio.h>
#include <turbojpeg.h>

#include <functional>
#include <stop_token>

#include "ImageFixtures.h"
#include "model/imaging/DecodeBudget.h"
#include "model/imaging/Image.h"
#include "model/imaging/formats/PngWriter.h"
#include "model/imaging/formats/TiffWriter.h"
#include "model/imaging/jpeg/JpegWriter.h"

namespace glx {
namespace {

// The stripped TIFFs hold 5 rows a strip, so 150 rows make 30 strips. With 16-pixel tiles there
// are 3 columns by 10 rows of tiles, the last column holding 8 pixels of 16 and the last row 6.
constexpr uint32_t kWidth = 40, kHeight = 150;

// A picture that shows a turned or shifted row.
std::vector<uint8_t> Rgb(uint32_t width, uint32_t height) {
  // The width is widened to size_t before multiplying, so the byte count is not formed in 32 bits.
  std::vector<uint8_t> rgb(size_t{width} * height * 3);
  // Each byte adds column times 5, row times 3 and channel times 60, wrapped to 8 bits. Byte 4
  // (column 1, green) is 5 + 60 = 65 and byte 120 (row 1, column 0, red) is 3, so a mirrored
  // column, swapped channel or shifted row changes the bytes.
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i / 3 % width * 5 + i / 3 / width * 3 + i % 3 * 60);
  return rgb;
}

// Returns false when TurboJPEG fails to compress, and writes the file only on success. A pitch of
// 0 lets TurboJPEG take each row as width times 3 bytes.
bool WriteProgressiveJpeg(const std::string& path) {
  const std::vector<uint8_t> rgb = Rgb(kWidth, kHeight);
  tjhandle handle = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  const bool made = tjCompress2(handle, rgb.data(), kWidth, 0, kHeight, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90,
                                TJFLAG_PROGRESSIVE) == 0;
  if (made) test::WriteBytes(path, std::vector<uint8_t>(jpeg, jpeg + size));
  tjFree(jpeg);
  tjDestroy(handle);
  return made;
}

// Adam7 interlacing stores the picture in seven passes rather than top to bottom. The result is
// the fclose outcome, so a failed flush counts as failure.
bool WriteInterlacedPng(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> rgb = Rgb(kWidth, kHeight);
  std::vector<png_bytep> rows(kHeight);
  // The row pointers point into rgb, which must live until png_write_png has run.
  for (uint32_t y = 0; y < kHeight; ++y) rows[y] = rgb.data() + size_t{y} * kWidth * 3;
  png_init_io(png, file);
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

// 16-bit samples, which libtiff's RGBA reader reads; stripped or tiled.
bool WriteWideTiff(const std::string& path, uint16_t orientation, bool tiled) {
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  if (!tiff) return false;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kWidth);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kHeight);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 16);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // Whatever orientation is given, the samples below are written in the same order; only the tag
  // tells a reader to flip or turn them.
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
  const std::vector<uint8_t> rgb = Rgb(kWidth, kHeight);
  std::vector<uint16_t> wide(rgb.size());
  // Multiplying by 257 maps 0..255 onto 0..65535 with the high byte equal to the 8-bit value, e.g.
  // 200 * 257 = 51400 = 0xC8C8.
  for (size_t i = 0; i < rgb.size(); ++i) wide[i] = uint16_t(rgb[i] * 257);
  bool written = true;
  if (tiled) {
    constexpr uint32_t kTile = 16;
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kTile);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, kTile);
    std::vector<uint16_t> tile(size_t{kTile} * kTile * 3);
    for (uint32_t ty = 0; ty < kHeight; ty += kTile)
      for (uint32_t tx = 0; tx < kWidth; tx += kTile) {
        // Zeroing first pads the parts of edge tiles that lie past column 40 or row 150.
        std::fill(tile.begin(), tile.end(), 0);
        for (uint32_t y = ty; y < std::min(ty + kTile, kHeight); ++y)
          for (uint32_t x = tx; x < std::min(tx + kTile, kWidth); ++x)
            for (int c = 0; c < 3; ++c)
              tile[(size_t{y - ty} * kTile + (x - tx)) * 3 + c] = wide[(size_t{y} * kWidth + x) * 3 + c];
        // Once a write fails, written stays false and the && skips the remaining writes.
        written = written && TIFFWriteTile(tiff, tile.data(), tx, ty, 0, 0) >= 0;
      }
  } else {
    // Five rows a strip gives 30 strips for the 150 rows.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 5);
    for (uint32_t y = 0; y < kHeight; ++y)
      written = written && TIFFWriteScanline(tiff, wide.data() + size_t{y} * kWidth * 3, y, 0) >= 0;
  }
  TIFFClose(tiff);
  return written;
}

// What libtiff's own read of the whole picture gives, top row first.
std::vector<uint8_t> WholeTiffRead(const std::string& path) {
  TIFF* tiff = TIFFOpen(path.c_str(), "r");
  std::vector<uint32_t> raster(size_t{kWidth} * kHeight);
  std::vector<uint8_t> rgb;
  // Asking for ORIENTATION_TOPLEFT makes libtiff return the top row first whatever the file's tag
  // says. If opening or reading fails, rgb stays empty, so the comparison in the test fails.
  if (tiff && TIFFReadRGBAImageOriented(tiff, kWidth, kHeight, raster.data(), ORIENTATION_TOPLEFT, 0)) {
    // The packed raster's alpha is dropped so the bytes line up with the three-byte pixels of
    // GetRgbPixels.
    for (uint32_t v : raster) rgb.insert(rgb.end(), {uint8_t(TIFFGetR(v)), uint8_t(TIFFGetG(v)), uint8_t(TIFFGetB(v))});
  }
  if (tiff) TIFFClose(tiff);
  return rgb;
}

struct Sample {
  const char* name;
  std::function<bool(const std::string&)> write;
  bool wholeTiffRead;  // compared with libtiff's whole-picture read
};

TEST(DecodeStop, EveryReaderEndsADecodeNoLongerWanted) {
  test::ScratchFolder folder("glx-decode-stop");
  // Adapts one of the program's in-memory writers into a path-taking writer, filling a 24-bit
  // picture with the same Rgb pattern.
  const auto written = [](auto writer) {
    return [writer](const std::string& path) {
      Picture picture;
      picture.Allocate(kWidth, kHeight, 24);
      picture.pixels = Rgb(kWidth, kHeight);
      return test::WriteFile(path, writer, picture);
    };
  };
  const Sample samples[] = {
      {"baseline.jpg", written([](std::vector<uint8_t>& out, const Picture& p) { return WriteJpeg(out, p, 90); }), false},
      {"progressive.jpg", WriteProgressiveJpeg, false},
      {"plain.png", written(WritePng), false},
      {"interlaced.png", WriteInterlacedPng, false},
      {"rows.tif", written(WriteTiff), false},
      {"strips.tif", [](const std::string& p) { return WriteWideTiff(p, ORIENTATION_TOPLEFT, false); }, true},
      {"strips-from-bottom.tif", [](const std::string& p) { return WriteWideTiff(p, ORIENTATION_BOTLEFT, false); }, true},
      {"tiles-from-bottom-right.tif", [](const std::string& p) { return WriteWideTiff(p, ORIENTATION_BOTRIGHT, true); }, true},
      {"tiles-left-top.tif", [](const std::string& p) { return WriteWideTiff(p, ORIENTATION_LEFTTOP, true); }, true},
  };
  DecodeBudget budget(0);  // memory not known: every share is taken at once
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.name);
    const std::string path = folder.Path(sample.name);
    ASSERT_TRUE(sample.write(path));
    // wanted is never stopped; stopped has its stop requested before any share exists, so the
    // second read sees the stop from its very start.
    std::stop_source wanted, stopped;
    stopped.request_stop();
    {
      // Under a share that never stops, the file must read whole at 40 x 150, which proves the
      // failure further down is not a bad file.
      const DecodeBudget::Share share(budget, 1, wanted.get_token());
      CImage image;
      ASSERT_TRUE(image.LoadForOutput(path, CropRect{}, kWidth, kHeight));
      EXPECT_EQ(image.GetSize(), (ImageSize{int32_t(kWidth), int32_t(kHeight)}));
      if (sample.wholeTiffRead) {
        // For the 16-bit TIFFs, the reader's band-by-band output must equal libtiff's
        // whole-picture read byte for byte, across every orientation and both layouts.
        EXPECT_EQ(image.GetRgbPixels(), WholeTiffRead(path));
      }
    }
    // The share is still taken, since a budget of 0 never waits. The failure below therefore comes
    // from the decode stopping, not from a refused share.
    const DecodeBudget::Share share(budget, 1, stopped.get_token());
    ASSERT_TRUE(share.Taken());
    EXPECT_FALSE(CImage().LoadForOutput(path, CropRect{}, kWidth, kHeight));
  }
}

}  // namespace
}  // namespace glx
