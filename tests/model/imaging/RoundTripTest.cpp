#include <gif_lib.h>
#include <gtest/gtest.h>

#include <tiffio.h>

#include "GifFiles.h"
#include "ImageFixtures.h"
#include "model/imaging/Image.h"
#include "model/imaging/formats/BmpWriter.h"
#include "model/imaging/formats/PngWriter.h"
#include "model/imaging/formats/PsdWriter.h"
#include "model/imaging/formats/TiffWriter.h"
#include "model/imaging/jpeg/JpegWriter.h"
#include "platform/ByteOrder.h"

namespace glx {
namespace {

using test::ScratchFolder;
using Writer = bool (*)(std::vector<uint8_t>&, const Picture&);

struct Format {
  const char* extension;
  FileTypeCode type;
  Writer write;
};

const Format kBmp{"bmp", kTypeBmp, WriteBmp};
const Format kPng{"png", kTypePng, WritePng};
const Format kTiff{"tif", kTypeTiff, WriteTiff};
const Format kPsd{"psd", kTypePsd, WritePsd};
const Format kJpeg{"jpg", kTypeJpeg, [](std::vector<uint8_t>& out, const Picture& p) {
  return WriteJpeg(out, p, 100);
}};

struct Case {
  Format format;
  uint32_t bits;
  uint32_t paletteCount;
  uint32_t fileDepth;  // for PNG: the depth a rewrite must keep
};

// Smooth enough for JPEG, distinct enough to catch a mirrored row.
Picture Source(const Case& c) {
  Picture p = test::Pattern(13, 7, c.bits, c.paletteCount);
  if (c.format.type == kTypeJpeg) {
    for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = uint8_t(i % p.Stride() * 4 + i / p.Stride() * 9);
  }
  if (c.fileDepth == 1 && c.paletteCount == 0) {
    for (uint8_t& v : p.pixels) v = v & 1 ? 255 : 0;
  }
  if (c.format.type == kTypePng && c.paletteCount > 2) p.palette[1].alpha = 77;
  p.fileBitDepth = c.fileDepth;
  p.resolution = {300, 300, Resolution::kPerInch};
  return p;
}

void ExpectSamePicture(const Picture& want, const CImage& got, const Case& c, const char* stage) {
  SCOPED_TRACE(std::string(stage) + " " + c.format.extension + " " + std::to_string(c.bits) +
               " bits, palette " + std::to_string(c.paletteCount));
  EXPECT_EQ(got.GetSize(), (ImageSize{int32_t(want.width), int32_t(want.height)}));
  EXPECT_EQ(got.GetBitsPerPixel(), c.bits);
  EXPECT_EQ(got.GetFileType(), c.format.type);
  const Resolution& r = got.GetResolution();
  EXPECT_EQ(r.PerInch(r.horizontal), 300u);
  if (c.format.type == kTypeJpeg) {
    ASSERT_EQ(got.GetPixels().size(), want.pixels.size());
    for (size_t i = 0; i < want.pixels.size(); ++i) ASSERT_NEAR(got.GetPixels()[i], want.pixels[i], 6) << i;
    return;
  }
  EXPECT_EQ(got.GetPixels(), want.pixels);
  for (uint32_t i = 0; i < c.paletteCount; ++i) EXPECT_EQ(got.GetPalette()[i], want.palette[i]) << i;
}

TEST(ImageRoundTrip, EveryFormatAtEveryDepthItWrites) {
  const Case cases[] = {
      {kBmp, 8, 16, 8},  {kBmp, 8, 0, 8},  {kBmp, 24, 0, 8}, {kBmp, 32, 0, 8},
      {kPng, 8, 200, 8}, {kPng, 8, 16, 4}, {kPng, 8, 2, 1},  {kPng, 8, 0, 8},
      {kPng, 8, 0, 1},   {kPng, 16, 0, 8}, {kPng, 24, 0, 8}, {kPng, 32, 0, 8},
      {kTiff, 8, 16, 8}, {kTiff, 8, 0, 8}, {kTiff, 16, 0, 8}, {kTiff, 24, 0, 8},
      {kTiff, 32, 0, 8}, {kPsd, 8, 0, 8},  {kPsd, 8, 256, 8}, {kPsd, 24, 0, 8},
      {kJpeg, 8, 0, 8},  {kJpeg, 24, 0, 8},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    const Picture want = Source(c);
    const std::string path = folder.Path(std::string("a.") + c.format.extension);
    ASSERT_TRUE(test::WriteFile(path, c.format.write, want)) << c.format.extension << c.bits;
    CImage image;
    ASSERT_TRUE(image.LoadNative(path)) << c.format.extension << c.bits;
    ExpectSamePicture(want, image, c, "read");
    if (c.format.type == kTypePng) {
      EXPECT_EQ(image.GetPngBitDepth(), c.fileDepth);
    }

    // The rotate dialog's rewrite in place: turned half round and back.
    ASSERT_TRUE(image.Save(path, want.width, want.height, {}, kRotateHalf));
    CImage again;
    ASSERT_TRUE(again.LoadNative(path));
    if (c.format.type == kTypePng) {
      EXPECT_EQ(again.GetPngBitDepth(), c.fileDepth);
    }
    ASSERT_TRUE(again.Rotate(kRotateHalf));
    if (c.format.type != kTypeJpeg) ExpectSamePicture(want, again, c, "rewritten");
    EXPECT_EQ(test::EntryCount(folder.path()), 1u);
    std::filesystem::remove(path);
  }
}

// BMP forms our writer never makes.
std::vector<uint8_t> Bmp(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                         const std::vector<uint8_t>& palette, const std::vector<uint8_t>& data) {
  const uint32_t offset = 14 + 40 + uint32_t(palette.size());
  RecordWriter w;
  w.U8('B').U8('M').U32(offset + uint32_t(data.size())).U32(0).U32(offset);
  w.U32(40).I32(width).I32(height).U16(1).U16(bits).U32(compression).U32(uint32_t(data.size()));
  w.U32(0).U32(0).U32(uint32_t(palette.size() / 4)).U32(0);
  std::vector<uint8_t> bytes(w.Data().begin(), w.Data().end());
  bytes.insert(bytes.end(), palette.begin(), palette.end());
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

// Sixteen palette entries (BGRX), each its own colour.
std::vector<uint8_t> SixteenColours() {
  std::vector<uint8_t> palette;
  for (int i = 0; i < 16; ++i) palette.insert(palette.end(), {uint8_t(i), uint8_t(i), uint8_t(i * 16), 0});
  return palette;
}

TEST(ImageRead, BmpLowDepthsRunLengthsAndTopDown) {
  const std::vector<uint8_t> twoColours = {0, 0, 0, 0, 255, 255, 255, 0};  // black, white (BGRX)
  const std::vector<uint8_t> sixteen = SixteenColours();
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    ImageSize size;
    uint32_t bits;
    std::vector<uint8_t> pixels;  // top row first
  };
  const Case cases[] = {
      // 1 bit, 10 x 2, bottom-up: the stored first row is the bottom one.
      {"1-bit", Bmp(10, 2, 1, 0, twoColours, {0xFF, 0xC0, 0, 0, 0xA0, 0x40, 0, 0}), {10, 2}, 8,
       {1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"4-bit", Bmp(3, 1, 4, 0, sixteen, {0x1F, 0x70, 0, 0}), {3, 1}, 8, {1, 15, 7}},
      {"RLE8", Bmp(4, 2, 8, 1, sixteen, {3, 5, 0, 0, 2, 9, 0, 2, 1, 0, 0, 1}), {4, 2}, 8,
       {9, 9, 0, 0, 5, 5, 5, 0}},
      {"RLE4", Bmp(5, 1, 4, 2, sixteen, {0, 3, 0x12, 0x30, 2, 0x45, 0, 1}), {5, 1}, 8, {1, 2, 3, 4, 5}},
      {"top-down 24", Bmp(1, -2, 24, 0, {}, {1, 2, 3, 0, 4, 5, 6, 0}), {1, 2}, 24, {3, 2, 1, 6, 5, 4}},
      {"16-bit 555", Bmp(1, 1, 16, 0, {}, {0x1F, 0x7C, 0, 0}), {1, 1}, 24, {255, 0, 255}},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    test::WriteBytes(folder.Path("x.bmp"), c.file);
    CImage image;
    ASSERT_TRUE(image.LoadNative(folder.Path("x.bmp"))) << c.name;
    EXPECT_EQ(image.GetSize(), c.size) << c.name;
    EXPECT_EQ(image.GetBitsPerPixel(), c.bits) << c.name;
    EXPECT_EQ(image.GetPixels(), c.pixels) << c.name;
  }
}

// Valid run-length BMPs of 200 x 100 whose data is a few bytes: the
// end-of-bitmap code ends the picture early, or a jump skips rows. The
// pixels the data sets are read where it puts them, bottom row first;
// the rest is the reader's to fill.
TEST(ImageRead, RunLengthBmpsThatEndEarlyOrSkipRows) {
  struct Pixel { uint32_t x, storedRow; uint8_t index; };
  struct Case {
    const char* name;
    uint32_t bits, compression;
    std::vector<uint8_t> data;
    std::vector<Pixel> set;
  };
  const Case cases[] = {
      {"RLE8 ended by its end code", 8, 1, {4, 7, 0, 1}, {{0, 0, 7}, {3, 0, 7}}},
      {"RLE4 ended by its end code", 4, 2, {5, 0x12, 0, 1}, {{0, 0, 1}, {1, 0, 2}, {4, 0, 1}}},
      // Three pixels, end of line, a jump of 10 across and 97 up, two
      // pixels, end of line, and the whole last row.
      {"RLE8 skipping rows", 8, 1, {3, 1, 0, 0, 0, 2, 10, 97, 2, 2, 0, 0, 200, 3, 0, 0, 0, 1},
       {{0, 0, 1}, {2, 0, 1}, {10, 98, 2}, {11, 98, 2}, {0, 99, 3}, {199, 99, 3}}},
  };
  constexpr uint32_t kWidth = 200, kHeight = 100;
  ScratchFolder folder;
  const std::string path = folder.Path("x.bmp");
  for (const Case& c : cases) {
    test::WriteBytes(path, Bmp(kWidth, kHeight, uint16_t(c.bits), c.compression, SixteenColours(), c.data));
    CImage image;
    const bool read = image.LoadNative(path);
    EXPECT_TRUE(read) << c.name;
    if (!read) continue;
    ASSERT_EQ(image.GetSize(), (ImageSize{kWidth, kHeight})) << c.name;
    ASSERT_EQ(image.GetBitsPerPixel(), 8u) << c.name;
    for (const Pixel& p : c.set) {
      const size_t at = size_t{kHeight - 1 - p.storedRow} * kWidth + p.x;
      EXPECT_EQ(image.GetPixels()[at], p.index) << c.name << " at " << p.x << ", " << p.storedRow;
    }
    DecodeFault fault = DecodeFault::kDamaged;
    EXPECT_TRUE(image.LoadWhole(path, fault)) << c.name;
    EXPECT_EQ(fault, DecodeFault::kNone) << c.name;
  }
}

// TIFF forms our writer never makes: 1-bit white-is-zero grey and a 4-bit
// palette, widened to a byte a pixel.
TEST(ImageRead, TiffLowDepths) {
  ScratchFolder folder;
  const std::string path = folder.Path("low.tif");
  struct Case { uint16_t bits, photometric; std::vector<uint8_t> row; std::vector<uint8_t> pixels; };
  const Case cases[] = {
      {1, PHOTOMETRIC_MINISWHITE, {0xA0, 0x40}, {0, 255, 0, 255, 255, 255, 255, 255, 255, 0}},
      {4, PHOTOMETRIC_PALETTE, {0x1F, 0x70, 0, 0, 0x23}, {1, 15, 7, 0, 0, 0, 0, 0, 2, 3}},
  };
  for (const Case& c : cases) {
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 10);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 1);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, c.bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, c.photometric);
    std::vector<uint16_t> map(16 * 3);
    for (int i = 0; i < 16; ++i) map[i] = map[16 + i] = map[32 + i] = uint16_t(i * 0x1111);
    if (c.photometric == PHOTOMETRIC_PALETTE) TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data() + 16, map.data() + 32);
    std::vector<uint8_t> row = c.row;
    TIFFWriteScanline(tiff, row.data(), 0, 0);
    TIFFClose(tiff);
    CImage image;
    ASSERT_TRUE(image.LoadNative(path)) << c.bits;
    EXPECT_EQ(image.GetBitsPerPixel(), 8u);
    EXPECT_EQ(image.GetPixels(), c.pixels) << c.bits;
    EXPECT_EQ(image.GetPaletteCount(), c.photometric == PHOTOMETRIC_PALETTE ? 16u : 0u);
  }
}

TEST(ImageRead, GifFirstFrameAndHeader) {
  // 1 x 1, a two-colour global palette (red, black), pixel 0.
  const std::vector<uint8_t> gif = {
      'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 255, 0, 0, 0, 0, 0,
      0x21, 0xF9, 4, 0, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B};
  ScratchFolder folder;
  const std::string path = folder.Path("dot.gif");
  test::WriteBytes(path, gif);
  EXPECT_EQ(CImage::GuessFileType(path), kTypeGif);
  EXPECT_EQ(CImage::GetFileDimensions(path), (ImageSize{1, 1}));
  CImage image;
  ASSERT_TRUE(image.Load(path));
  EXPECT_EQ(image.GetPixels(), (std::vector<uint8_t>{255, 0, 0}));
  EXPECT_FALSE(image.LoadNative(path));  // read for display only, never rewritten
}

// One frame of side x side at (left, top) on a screen of the given size,
// as giflib writes it: palette red, green, blue, yellow (the background),
// pixel (x, y) of the frame index (x + 2y) % 4, index 0 transparent when
// asked.
struct GifFrame {
  int screenWidth, screenHeight, left, top, side;
  bool transparent;
};
constexpr uint8_t kGifColours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};

std::vector<uint8_t> GifOf(const GifFrame& f) {
  std::vector<uint8_t> out;
  int error = 0;
  GifFileType* gif = test::GifWriterInto(out);
  GifColorType colours[4];
  for (int i = 0; i < 4; ++i) colours[i] = {kGifColours[i][0], kGifColours[i][1], kGifColours[i][2]};
  ColorMapObject* map = GifMakeMapObject(4, colours);
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, f.screenWidth, f.screenHeight, 2, 3, map);
  if (f.transparent) {
    const GifByteType control[4] = {1, 0, 0, 0};  // a transparent index, no delay, index 0
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
  }
  EGifPutImageDesc(gif, f.left, f.top, f.side, f.side, false, nullptr);
  std::vector<GifPixelType> line(size_t(f.side));
  for (int y = 0; y < f.side; ++y) {
    for (int x = 0; x < f.side; ++x) line[size_t(x)] = GifPixelType((x + 2 * y) % 4);
    EGifPutLine(gif, line.data(), f.side);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

// Small frames on screens of a few megapixels, in files of a few dozen
// bytes: what no frame covers is background, which takes no data. The
// frame shows where it stands, the rest in the background colour, or
// transparent (the matte) when the file has a transparent colour.
TEST(ImageRead, SmallGifFramesOnLargeScreens) {
  constexpr uint32_t kMatte = 0x808080;
  const GifFrame frames[] = {
      {1000, 1000, 500, 300, 4, false},
      {3000, 2000, 2990, 1990, 10, true},
  };
  ScratchFolder folder;
  const std::string path = folder.Path("frame.gif");
  for (const GifFrame& f : frames) {
    const std::vector<uint8_t> file = GifOf(f);
    test::WriteBytes(path, file);
    const std::string name = std::to_string(f.screenWidth) + " x " + std::to_string(f.screenHeight) + ", " +
                             std::to_string(file.size()) + " bytes";
    CImage image;
    image.SetMatte(kMatte);
    const bool read = image.Load(path);
    EXPECT_TRUE(read) << name;
    if (!read) continue;
    ASSERT_EQ(image.GetSize(), (ImageSize{f.screenWidth, f.screenHeight})) << name;
    const auto pixel = [&](int x, int y) {
      const uint8_t* p = image.GetPixels().data() + (size_t(y) * size_t(f.screenWidth) + size_t(x)) * 3;
      return std::vector<uint8_t>{p[0], p[1], p[2]};
    };
    const std::vector<uint8_t> matte = {0x80, 0x80, 0x80};
    const auto colour = [](int index) {
      return std::vector<uint8_t>(kGifColours[index], kGifColours[index] + 3);
    };
    for (int y = 0; y < f.side; ++y) {
      for (int x = 0; x < f.side; ++x) {
        const int index = (x + 2 * y) % 4;
        EXPECT_EQ(pixel(f.left + x, f.top + y), f.transparent && index == 0 ? matte : colour(index))
            << name << " at " << x << ", " << y;
      }
    }
    const std::vector<uint8_t> background = f.transparent ? matte : colour(3);
    EXPECT_EQ(pixel(0, 0), background) << name;
    EXPECT_EQ(pixel(f.screenWidth - 1, 0), background) << name;
  }
}

TEST(ImageRead, LoadGivesRgbWhateverTheDepth) {
  ScratchFolder folder;
  const Picture indexed = test::Pattern(5, 4, 8, 16);
  ASSERT_TRUE(test::WriteFile(folder.Path("p.png"), WritePng, indexed));
  CImage image;
  ASSERT_TRUE(image.Load(folder.Path("p.png")));
  EXPECT_EQ(image.GetBitsPerPixel(), 24u);
  EXPECT_EQ(image.GetBytesPerPixel(), 3u);
  EXPECT_EQ(image.GetPixels(), RgbPixels(indexed, kWhiteMatte));
  EXPECT_EQ(image.GetPngColourType(), 3u);
}

// A rewrite in the file's own type that would lose part of the file is
// refused before anything is written.
TEST(ImageRewrite, RefusesWhatWouldLoseData) {
  ScratchFolder folder;
  const std::string tiffPath = folder.Path("pages.tif");
  {
    TIFF* tiff = TIFFOpen(tiffPath.c_str(), "w");
    ASSERT_NE(tiff, nullptr);
    uint8_t row[4] = {1, 2, 3, 4};
    for (int page = 0; page < 2; ++page) {
      TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 4);
      TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 1);
      TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
      TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
      TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
      TIFFWriteScanline(tiff, row, 0, 0);
      TIFFWriteDirectory(tiff);
    }
    TIFFClose(tiff);
  }
  // A PSD whose layer section holds one layer record count.
  Picture grey = test::Pattern(4, 2, 8);
  const std::string psdPath = folder.Path("layers.psd");
  ASSERT_TRUE(test::WriteFile(psdPath, WritePsd, grey));
  std::vector<uint8_t> psd = test::ReadBytes(psdPath);
  const size_t layersAt = 26 + 4 + 4;  // after empty colour table and resources
  psd.erase(psd.begin() + layersAt, psd.begin() + layersAt + 4);
  const std::vector<uint8_t> layerSection = {0, 0, 0, 10, 0, 0, 0, 6, 0, 1, 0, 0, 0, 0};
  psd.insert(psd.begin() + layersAt, layerSection.begin(), layerSection.end());
  test::WriteBytes(psdPath, psd);

  struct Case { std::string path; RewriteLoss loss; };
  for (const Case& c : {Case{tiffPath, RewriteLoss::kPages}, Case{psdPath, RewriteLoss::kLayers}}) {
    const std::vector<uint8_t> before = test::ReadBytes(c.path);
    CImage image;
    ASSERT_TRUE(image.LoadNative(c.path)) << c.path;
    EXPECT_EQ(image.GetRewriteLoss(), c.loss) << c.path;
    const ImageSize size = image.GetSize();
    EXPECT_FALSE(image.Save(c.path, size.width, size.height, {}, kRotateClockwise)) << c.path;
    EXPECT_EQ(test::ReadBytes(c.path), before) << c.path;
  }
}

}  // namespace
}  // namespace glx
