// Pictures with transparency made opaque: every layout a reader gives
// (straight and premultiplied alpha, 8 and 16-bit samples, grey, palette,
// a transparent colour) is laid onto the matte it is given, never onto
// black, and an ordinary file is not mistaken for a transparent one.

#include <gtest/gtest.h>

#include <png.h>
#include <tiffio.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "ImageFixtures.h"
#include "model/imaging/Image.h"
#include "model/imaging/formats/BmpWriter.h"
#include "model/imaging/formats/PngWriter.h"
#include "model/imaging/formats/TiffWriter.h"

namespace glx {
namespace {

using test::ScratchFolder;

struct Rgba {
  uint8_t red, green, blue, alpha;
};

// A line, the clear background under which drawing programs leave black
// (or any colour), and a half-covered pixel, which tells straight alpha
// from premultiplied.
const Rgba kColourTruth[] = {{0, 0, 0, 255}, {0, 0, 0, 0}, {90, 30, 10, 0}, {200, 100, 50, 128}};
const Rgba kGreyTruth[] = {{0, 0, 0, 255}, {0, 0, 0, 0}, {90, 90, 90, 0}, {200, 200, 200, 128}};
constexpr size_t kPixels = std::size(kColourTruth);
// Each pixel a block of this side, so a JPEG keeps its colours apart.
constexpr uint32_t kBlock = 16;
constexpr uint32_t kWidth = kPixels * kBlock, kHeight = kBlock;

// Blue 0x20, green 0x40, red 0xC0.
constexpr uint32_t kMatte = 0x2040C0;

const Rgba& TruthAt(const Rgba* truth, uint32_t x) { return truth[x / kBlock]; }

// The straight picture of the truth at 32 bits, or 16 (grey, alpha).
Picture TruthPicture(const Rgba* truth, uint32_t bits) {
  Picture p;
  p.Allocate(kWidth, kHeight, bits);
  uint8_t* out = p.pixels.data();
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x) {
      const Rgba& t = TruthAt(truth, x);
      if (bits == 16) {
        *out++ = t.red, *out++ = t.alpha;
      } else {
        *out++ = t.red, *out++ = t.green, *out++ = t.blue, *out++ = t.alpha;
      }
    }
  return p;
}

// The truth as palette entries with their transparency.
Picture PalettePicture() {
  Picture p;
  p.Allocate(kWidth, kHeight, 8);
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x) p.pixels[size_t{y} * kWidth + x] = uint8_t(x / kBlock);
  p.paletteCount = kPixels;
  for (size_t i = 0; i < kPixels; ++i) {
    const Rgba& t = kColourTruth[i];
    p.palette[i] = {t.red, t.green, t.blue, t.alpha};
  }
  return p;
}

// A 16-bit RGBA PNG written by libpng itself (the project's writer keeps 8).
bool WritePng16(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kWidth, kHeight, 16, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(kWidth * 8);
  for (uint32_t x = 0; x < kWidth; ++x) {
    const Rgba& t = TruthAt(kColourTruth, x);
    const uint8_t samples[4] = {t.red, t.green, t.blue, t.alpha};
    // Big-endian; the low byte differs from the high one, so a reader
    // that took it would be seen.
    for (int c = 0; c < 4; ++c) row[x * 8 + c * 2] = samples[c], row[x * 8 + c * 2 + 1] = 0x5A;
  }
  for (uint32_t y = 0; y < kHeight; ++y) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

// A TIFF written by libtiff itself: samples per pixel 4 (RGBA) or 2
// (grey, alpha), of bits 8 or 16, the colours multiplied by their alpha
// when associated.
bool WriteTiffAlpha(const std::string& path, uint16_t samples, uint16_t bits, bool associated) {
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  if (!tiff) return false;
  const Rgba* truth = samples == 2 ? kGreyTruth : kColourTruth;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kWidth);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kHeight);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, samples == 2 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
  const uint16_t extra = associated ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA;
  TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
  std::vector<uint16_t> wide(size_t{kWidth} * samples);
  std::vector<uint8_t> narrow(wide.size());
  for (uint32_t x = 0; x < kWidth; ++x) {
    const Rgba& t = TruthAt(truth, x);
    const uint8_t colours[3] = {t.red, t.green, t.blue};
    for (uint16_t c = 0; c < samples; ++c) {
      const bool alpha = c + 1 == samples;
      const double value = alpha ? t.alpha : associated ? colours[c] * t.alpha / 255.0 : colours[c];
      const size_t at = size_t{x} * samples + c;
      wide[at] = uint16_t(std::lround(value * 257));
      narrow[at] = uint8_t(std::lround(value));
    }
  }
  bool ok = true;
  for (uint32_t y = 0; y < kHeight && ok; ++y)
    ok = TIFFWriteScanline(tiff, bits == 16 ? static_cast<void*>(wide.data()) : narrow.data(), y, 0) >= 0;
  TIFFClose(tiff);
  return ok;
}

bool WriteWith(const std::string& path, bool (*writer)(std::vector<uint8_t>&, const Picture&),
               const Picture& picture) {
  return test::WriteFile(path, writer, picture);
}

// What the truth looks like on matte.
uint8_t Expected(const Rgba& t, uint32_t channel, uint32_t matte) {
  const uint8_t sample = channel == 0 ? t.red : channel == 1 ? t.green : t.blue;
  const double a = t.alpha / 255.0;
  return uint8_t(std::lround(sample * a + ((matte >> (8 * channel)) & 0xFF) * (1 - a)));
}

// Every pixel of rgb (kWidth x kHeight, 24-bit) against the truth on the
// matte, at the middle row of each block.
void ExpectOnMatte(const std::vector<uint8_t>& rgb, const Rgba* truth, int tolerance,
                   const std::string& what, uint32_t matte = kMatte) {
  ASSERT_EQ(rgb.size(), size_t{kWidth} * kHeight * 3) << what;
  for (size_t i = 0; i < kPixels; ++i) {
    const size_t at = (size_t{kHeight / 2} * kWidth + i * kBlock + kBlock / 2) * 3;
    for (uint32_t c = 0; c < 3; ++c)
      EXPECT_NEAR(int(rgb[at + c]), int(Expected(truth[i], c, matte)), tolerance)
          << what << " pixel " << i << " channel " << c;
  }
}

TEST(Transparency, EveryAlphaLayoutIsLaidOntoTheMatte) {
  ScratchFolder folder;
  const struct {
    const char* name;
    std::function<bool(const std::string&)> write;
    const Rgba* truth;
  } kCases[] = {
      {"rgba.png", [](auto& p) { return WriteWith(p, WritePng, TruthPicture(kColourTruth, 32)); }, kColourTruth},
      {"rgba16.png", WritePng16, kColourTruth},
      {"grey-alpha.png", [](auto& p) { return WriteWith(p, WritePng, TruthPicture(kGreyTruth, 16)); }, kGreyTruth},
      {"palette.png", [](auto& p) { return WriteWith(p, WritePng, PalettePicture()); }, kColourTruth},
      {"rgba.tif", [](auto& p) { return WriteWith(p, WriteTiff, TruthPicture(kColourTruth, 32)); }, kColourTruth},
      {"premultiplied.tif", [](auto& p) { return WriteTiffAlpha(p, 4, 8, true); }, kColourTruth},
      {"rgba16.tif", [](auto& p) { return WriteTiffAlpha(p, 4, 16, false); }, kColourTruth},
      {"premultiplied16.tif", [](auto& p) { return WriteTiffAlpha(p, 4, 16, true); }, kColourTruth},
      {"grey-alpha.tif", [](auto& p) { return WriteWith(p, WriteTiff, TruthPicture(kGreyTruth, 16)); }, kGreyTruth},
      {"premultiplied-grey.tif", [](auto& p) { return WriteTiffAlpha(p, 2, 8, true); }, kGreyTruth},
      {"rgba.bmp", [](auto& p) { return WriteWith(p, WriteBmp, TruthPicture(kColourTruth, 32)); }, kColourTruth},
  };
  for (const auto& c : kCases) {
    const std::string path = folder.Path(c.name);
    ASSERT_TRUE(c.write(path)) << c.name;
    CImage read;
    read.SetMatte(kMatte);
    ASSERT_TRUE(read.Load(path)) << c.name;
    ExpectOnMatte(read.GetPixels(), c.truth, 2, std::string(c.name) + " read as RGB");

    // Read at its own depth, the picture keeps its alpha until it is shown
    // or written as a JPEG (as an original's copy is).
    CImage native;
    native.SetMatte(kMatte);
    ASSERT_TRUE(native.LoadNative(path)) << c.name;
    ExpectOnMatte(native.GetRgbPixels(), c.truth, 2, std::string(c.name) + " shown");
    ASSERT_TRUE(native.SaveJpeg(folder.Path("copy.jpg"), kWidth, kHeight, CropRect{}, kNotRotated, 100,
                                0, 0));
    CImage copy;
    ASSERT_TRUE(copy.Load(folder.Path("copy.jpg")));
    ExpectOnMatte(copy.GetPixels(), c.truth, 8, std::string(c.name) + " as a JPEG");
  }
}

// A grey picture on a grey matte stays grey, as one JPEG channel.
TEST(Transparency, GreyWithAlphaOnAGreyMatteIsWrittenGrey) {
  ScratchFolder folder;
  const std::string path = folder.Path("grey-alpha.png");
  ASSERT_TRUE(WriteWith(path, WritePng, TruthPicture(kGreyTruth, 16)));
  constexpr uint32_t kGrey = 0x808080;
  CImage native;
  native.SetMatte(kGrey);
  ASSERT_TRUE(native.LoadNative(path));
  ASSERT_TRUE(native.SaveJpeg(folder.Path("copy.jpg"), kWidth, kHeight, CropRect{}, kNotRotated, 100, 0, 0));
  EXPECT_EQ(native.GetBitsPerPixel(), 8u);
  CImage copy;
  ASSERT_TRUE(copy.Load(folder.Path("copy.jpg")));
  ExpectOnMatte(copy.GetPixels(), kGreyTruth, 8, "grey", kGrey);
}

// Without a matte given, a picture stands on white.
TEST(Transparency, TheMatteIsWhiteUntilSet) {
  ScratchFolder folder;
  const std::string path = folder.Path("rgba.png");
  ASSERT_TRUE(WriteWith(path, WritePng, TruthPicture(kColourTruth, 32)));
  CImage read;
  ASSERT_TRUE(read.Load(path));
  const size_t clear = (size_t{kHeight / 2} * kWidth + kBlock + kBlock / 2) * 3;
  EXPECT_EQ(std::vector<uint8_t>(read.GetPixels().begin() + clear, read.GetPixels().begin() + clear + 3),
            (std::vector<uint8_t>{255, 255, 255}));
}

// A grey or RGB PNG may name one colour transparent instead of carrying
// an alpha channel.
TEST(Transparency, APngsTransparentColourShowsTheMatte) {
  ScratchFolder folder;
  for (const bool grey : {false, true}) {
    const std::string path = folder.Path(grey ? "grey-key.png" : "rgb-key.png");
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, 2, 1, 8, grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color_16 key{};
    key.gray = 7, key.red = 7, key.green = 7, key.blue = 7;
    png_set_tRNS(png, info, nullptr, 0, &key);
    png_write_info(png, info);
    // A black line pixel, then one of the transparent colour.
    std::vector<uint8_t> row = grey ? std::vector<uint8_t>{0, 7} : std::vector<uint8_t>{0, 0, 0, 7, 7, 7};
    png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    ASSERT_EQ(std::fclose(file), 0);

    CImage read;
    read.SetMatte(kMatte);
    ASSERT_TRUE(read.Load(path)) << path;
    EXPECT_EQ(read.GetPixels(), (std::vector<uint8_t>{0, 0, 0, 0xC0, 0x40, 0x20})) << path;
  }
}

// Most 32-bit BMP files leave the fourth byte 0: such a file is opaque,
// while one whose fourth bytes vary carries alpha.
TEST(Transparency, A32BitBmpWithoutAnyAlphaIsOpaque) {
  ScratchFolder folder;
  Picture unused = TruthPicture(kColourTruth, 32);
  for (size_t i = 3; i < unused.pixels.size(); i += 4) unused.pixels[i] = 0;
  const std::string path = folder.Path("plain.bmp");
  ASSERT_TRUE(WriteWith(path, WriteBmp, unused));
  CImage read;
  read.SetMatte(kMatte);
  ASSERT_TRUE(read.Load(path));
  const size_t colour = (size_t{kHeight / 2} * kWidth + 2 * kBlock) * 3;
  EXPECT_EQ(std::vector<uint8_t>(read.GetPixels().begin() + colour, read.GetPixels().begin() + colour + 3),
            (std::vector<uint8_t>{90, 30, 10}));
}

TEST(Transparency, AGifsTransparentIndexShowsTheMatte) {
  // 1 x 1, a two-colour global palette (red, black), pixel 0; the graphic
  // control block names index transparent (or none).
  const auto gif = [](bool transparent, uint8_t index) {
    return std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 1, 0, 255, 0, 0, 0, 0, 0,
                                0x21, 0xF9, 4, uint8_t(transparent ? 1 : 0), 0, 0, index, 0,
                                0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B};
  };
  const struct {
    bool transparent;
    uint8_t index;
    std::vector<uint8_t> seen;
  } kCases[] = {
      {true, 0, {0xC0, 0x40, 0x20}},
      {true, 1, {255, 0, 0}},
      {false, 0, {255, 0, 0}},
  };
  ScratchFolder folder;
  for (const auto& c : kCases) {
    const std::string path = folder.Path("dot.gif");
    test::WriteBytes(path, gif(c.transparent, c.index));
    CImage read;
    read.SetMatte(kMatte);
    ASSERT_TRUE(read.Load(path));
    EXPECT_EQ(read.GetPixels(), c.seen) << c.transparent << " " << int(c.index);
  }
}

}  // namespace
}  // namespace glx
