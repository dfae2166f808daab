#include "model/imaging/Image.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <optional>

#include <turbojpeg.h>

#include "ImageFixtures.h"
#include "model/imaging/files/FileHead.h"
#include "model/imaging/formats/PngWriter.h"
#include "model/imaging/jpeg/JpegReader.h"
#include "model/imaging/jpeg/JpegWriter.h"

namespace glx {
namespace {

using test::ScratchFolder;

// A 24-bit picture of one colour, or of a pattern when no colour is given.
CImage Solid(uint32_t width, uint32_t height, std::array<uint8_t, 3> rgb) {
  std::vector<uint8_t> pixels(size_t{width} * height * 3);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = rgb[i % 3];
  CImage image;
  image.SetPixels(pixels.data(), width, height);
  return image;
}

CImage Patterned(uint32_t width, uint32_t height) {
  const Picture p = test::Pattern(width, height, 24);
  CImage image;
  image.SetPixels(p.pixels.data(), width, height);
  return image;
}

CImage Gradient(uint32_t width, uint32_t height) {
  std::vector<uint8_t> pixels;
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      pixels.insert(pixels.end(), {uint8_t(x * 255 / width), uint8_t(y * 255 / height), 128});
    }
  }
  CImage image;
  image.SetPixels(pixels.data(), width, height);
  return image;
}

double MeanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
  return a.size() == b.size() ? sum / double(a.size()) : 1e9;
}

std::array<uint8_t, 3> PixelAt(const CImage& image, uint32_t x, uint32_t y) {
  const uint8_t* p = image.GetPixels().data() + (size_t{y} * image.GetSize().width + x) * 3;
  return {p[0], p[1], p[2]};
}

TEST(CImage, StartsEmpty) {
  CImage image;
  EXPECT_EQ(image.GetSize(), (ImageSize{0, 0}));
  EXPECT_EQ(image.GetFileType(), 0);
  EXPECT_EQ(image.GetBitsPerPixel(), 0u);
  EXPECT_EQ(image.GetBytesPerPixel(), 1u);
  EXPECT_EQ(image.GetPaletteCount(), 256u);
  EXPECT_EQ(image.GetPngBitDepth(), 8u);
  EXPECT_EQ(image.GetPsdChannelCount(), 3u);
  EXPECT_EQ(image.GetAverageColour(), 0u);
  EXPECT_FALSE(image.Shrink(1, 1));
}

TEST(CImage, ShrinkNeverEnlargesAndNeedsAChange) {
  struct Case { uint32_t w, h; bool resized; };
  const Case cases[] = {
      {50, 30, false}, {40, 31, false}, {0, 10, false}, {10, 0, false}, {40, 30, false},
      {20, 30, true},  {40, 10, true},  {1, 1, true},
  };
  for (const Case& c : cases) {
    CImage image = Patterned(40, 30);
    EXPECT_EQ(image.Shrink(c.w, c.h), c.resized) << c.w << "x" << c.h;
    const ImageSize want = c.resized ? ImageSize{int32_t(c.w), int32_t(c.h)} : ImageSize{40, 30};
    EXPECT_EQ(image.GetSize(), want);
  }
}

TEST(CImage, ShrinkAveragesTheCoveredArea) {
  // Three grey pixels 0, 90, 180 into two: each output covers one and a
  // half source pixels, the middle one shared half and half.
  const uint8_t row[] = {0, 0, 0, 90, 90, 90, 180, 180, 180};
  CImage image;
  image.SetPixels(row, 3, 1);
  ASSERT_TRUE(image.Shrink(2, 1));
  EXPECT_EQ(PixelAt(image, 0, 0), (std::array<uint8_t, 3>{30, 30, 30}));
  EXPECT_EQ(PixelAt(image, 1, 0), (std::array<uint8_t, 3>{150, 150, 150}));

  // A 2 x 2 block into one pixel is its plain mean, per channel.
  const uint8_t block[] = {0, 10, 255, 100, 20, 255, 200, 30, 0, 40, 40, 0};
  image.SetPixels(block, 2, 2);
  ASSERT_TRUE(image.Shrink(1, 1));
  EXPECT_EQ(PixelAt(image, 0, 0), (std::array<uint8_t, 3>{85, 25, 128}));
}

TEST(CImage, RotatesByCode) {
  // 3 x 2 with distinct pixels a b c / d e f.
  struct Case { int32_t code; bool turned; ImageSize size; std::array<uint8_t, 6> order; };
  const Case cases[] = {
      {0, true, {2, 3}, {'d', 'a', 'e', 'b', 'f', 'c'}},
      {1, true, {3, 2}, {'f', 'e', 'd', 'c', 'b', 'a'}},
      {2, true, {2, 3}, {'c', 'f', 'b', 'e', 'a', 'd'}},
      {3, false, {3, 2}, {'a', 'b', 'c', 'd', 'e', 'f'}},
      {0x7FFFFFFF, false, {3, 2}, {'a', 'b', 'c', 'd', 'e', 'f'}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> pixels;
    for (char v : std::string("abcdef")) pixels.insert(pixels.end(), 3, uint8_t(v));
    CImage image;
    image.SetPixels(pixels.data(), 3, 2);
    EXPECT_EQ(image.Rotate(c.code), c.turned) << c.code;
    ASSERT_EQ(image.GetSize(), c.size) << c.code;
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(image.GetPixels()[i * 3], c.order[i]) << c.code << " " << i;
  }
}

TEST(CImage, CropClampsLikeImageRecordsExpect) {
  struct Case { CropRect r; bool cropped; ImageSize size; };
  const Case cases[] = {
      {{0, 0, 0, 0}, false, {60, 40}},
      {{10, 10, 60, 40}, true, {49, 29}},      // right/bottom at the edge lose the edge pixel
      {{-5, -5, 20, 10}, true, {20, 10}},
      {{10, 10, 1000, 1000}, true, {49, 29}},
      {{30, 0, 20, 10}, false, {60, 40}},
      {{5, 5, 5, 30}, false, {60, 40}},
  };
  for (const Case& c : cases) {
    CImage image = Patterned(60, 40);
    EXPECT_EQ(image.Crop(c.r.Left, c.r.Top, c.r.Right, c.r.Bottom), c.cropped) << c.r.Left;
    EXPECT_EQ(image.GetSize(), c.size) << c.r.Left << "," << c.r.Top;
  }
  CImage whole = Patterned(60, 40), part = Patterned(60, 40);
  part.Crop(7, 3, 20, 10);
  EXPECT_EQ(PixelAt(part, 0, 0), PixelAt(whole, 7, 3));
  EXPECT_EQ(PixelAt(part, 12, 6), PixelAt(whole, 19, 9));
}

TEST(CImage, DropShadowFadesFromBlackToTheColour) {
  CImage image = Solid(40, 20, {10, 200, 30});
  ASSERT_TRUE(image.AddDropShadow(0x0000FF, 4));  // red in the low byte
  ASSERT_EQ(image.GetSize(), (ImageSize{44, 24}));
  EXPECT_EQ(PixelAt(image, 39, 19), (std::array<uint8_t, 3>{10, 200, 30}));  // picture on top
  const auto inner = PixelAt(image, 40, 10), outer = PixelAt(image, 43, 10);
  EXPECT_LT(inner[0], outer[0]);
  EXPECT_GT(outer[0], 150);
  EXPECT_EQ(outer[1], 0);
  EXPECT_EQ(outer[2], 0);

  // Width 1: the only line pair is black (factor 0), and so stays black
  // through the blur.
  CImage thin = Solid(40, 20, {255, 255, 255});
  ASSERT_TRUE(thin.AddDropShadow(0xFFFFFF, 1));
  EXPECT_EQ(PixelAt(thin, 40, 10), (std::array<uint8_t, 3>{0, 0, 0}));
  EXPECT_EQ(PixelAt(thin, 20, 20), (std::array<uint8_t, 3>{0, 0, 0}));

  // A width that wraps the grown size round 32 bits (a negative shadow
  // from a project) is refused, the picture kept.
  EXPECT_FALSE(thin.AddDropShadow(0, 0xFFFFFFFFu));
  EXPECT_EQ(thin.GetSize(), (ImageSize{41, 21}));
}

TEST(CImage, SaveJpegCropsShrinksTurnsThenShadows) {
  struct Case {
    uint32_t w, h;
    CropRect crop;
    int32_t rotation;
    uint32_t targetW, targetH, shadow;
    ImageSize written;
  };
  const Case cases[] = {
      {100, 80, {}, 0x7FFFFFFF, 160, 120, 4, {104, 84}},   // never enlarged
      {1000, 750, {}, 0, 160, 120, 4, {120, 160}},         // 156 x 116 turned, then shadow
      {1000, 750, {}, 1, 160, 120, 0, {160, 120}},
      {400, 300, {100, 100, 300, 200}, 2, 500, 500, 0, {100, 200}},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    CImage image = Patterned(c.w, c.h);
    const std::string path = folder.Path("out.jpg");
    ASSERT_TRUE(image.SaveJpeg(path, c.targetW, c.targetH, c.crop, c.rotation, 100, 0xC0C0C0, c.shadow));
    EXPECT_EQ(CImage::GetFileDimensions(path), c.written) << c.w << " rot " << c.rotation;
    EXPECT_EQ(image.GetSize(), c.written);
  }
}

// Encoding from a picture that is kept gives the bytes a copy of it would
// give, whichever step reads it first, with the picture left untouched; a
// reduced decode's crop is scaled as before. Saving gives the same bytes.
TEST(CImage, EncodeJpegOfCopyGivesWhatACopyGivesAndKeepsThePicture) {
  ScratchFolder folder;
  const std::string source = folder.Path("source.jpg");
  ASSERT_TRUE(Gradient(800, 600).SaveJpeg(source, 800, 600, {}, 0x7FFFFFFF, 90, 0, 0));
  struct Case {
    CropRect crop;
    int32_t rotation;
    uint32_t width, height, shadow;
  };
  const Case cases[] = {
      {{}, 0x7FFFFFFF, 160, 120, 4},                  // shrink first
      {{100, 50, 700, 550}, 0, 300, 250, 3},          // crop first
      {{-10, -10, 9000, 9000}, 2, 120, 90, 0},        // crop clamped
      {{}, 1, 1000, 1000, 0},                         // neither: written at its size
  };
  for (const bool reduced : {false, true}) {
    CImage picture;
    ASSERT_TRUE(reduced ? picture.LoadForOutput(source, {}, 200, 150) : picture.Load(source));
    const std::vector<uint8_t> before = picture.GetPixels();
    for (const Case& c : cases) {
      CImage copy = picture;
      ASSERT_TRUE(copy.SaveJpeg(folder.Path("copy.jpg"), c.width, c.height, c.crop, c.rotation, 100,
                                0x336699, c.shadow));
      std::vector<uint8_t> kept;
      ASSERT_TRUE(picture.EncodeJpegOfCopy(kept, c.width, c.height, c.crop, c.rotation, 100,
                                           0x336699, c.shadow));
      EXPECT_EQ(kept, test::ReadBytes(folder.Path("copy.jpg")))
          << "reduced " << reduced << " crop " << c.crop.Left << " width " << c.width;
      EXPECT_TRUE(picture.GetPixels() == before);
    }
  }
}

TEST(CImage, SaveOfSetPixelsWritesNothing) {
  ScratchFolder folder;
  CImage image = Patterned(8, 8);
  EXPECT_FALSE(image.Save(folder.Path("x.jpg"), 8, 8, {}, 0x7FFFFFFF));
  EXPECT_EQ(test::EntryCount(folder.path()), 0u);
}

TEST(CImage, AverageCountsEachDistinctColourOnce) {
  for (uint32_t redPixels : {1u, 5u, 99u}) {
    std::vector<uint8_t> pixels;
    for (uint32_t i = 0; i < 100; ++i) {
      const bool red = i < redPixels;
      pixels.insert(pixels.end(), {uint8_t(red ? 255 : 0), 0, uint8_t(red ? 0 : 255)});
    }
    CImage image;
    image.SetPixels(pixels.data(), 10, 10);
    EXPECT_EQ(image.GetAverageColour(), (127u << 16) | 127u) << redPixels;
  }
  EXPECT_EQ(Solid(3, 3, {1, 2, 3}).GetAverageColour(), 0x010203u);
}

TEST(CImage, SupportedExtensions) {
  struct Case { const char* ext; bool ok; };
  const Case cases[] = {
      {".JPG", true}, {"jpeg", true}, {"Tif", true}, {"tiff", true}, {".bmp", true},
      {"PSD", true},  {"png", true},  {"", false},   {".", false},   {"gif", false},
      {"jpe", false}, {"..jpg", false}, {"jpgx", false},
  };
  for (const Case& c : cases) EXPECT_EQ(CImage::IsSupportedExtension(c.ext), c.ok) << c.ext;
}

TEST(CImage, MissingOrUnknownFiles) {
  ScratchFolder folder;
  test::WriteBytes(folder.Path("text.jpg"), {'h', 'e', 'l', 'l', 'o'});
  test::WriteBytes(folder.Path("empty.png"), {});
  // A named pipe without a writer must not stall the read.
  ASSERT_EQ(mkfifo(folder.Path("pipe.jpg").c_str(), 0600), 0);
  for (const char* name : {"missing.jpg", "text.jpg", "empty.png", "pipe.jpg"}) {
    CImage image;
    EXPECT_FALSE(image.Load(folder.Path(name))) << name;
    EXPECT_FALSE(image.LoadNative(folder.Path(name))) << name;
    EXPECT_EQ(CImage::GetFileDimensions(folder.Path(name)), (ImageSize{0, 0})) << name;
    EXPECT_EQ(CImage::GuessFileType(folder.Path(name)), 0) << name;
  }
  EXPECT_FALSE(CImage().Load(folder.Path("")));
}

// An application segment of size bytes (marker and length included) put
// right after a JPEG's start marker, as camera data sits before the frame.
std::vector<uint8_t> WithSegment(std::vector<uint8_t> jpeg, size_t size) {
  std::vector<uint8_t> segment(size, 0x41);
  segment[0] = 0xFF, segment[1] = 0xE1;
  segment[2] = uint8_t((size - 2) >> 8), segment[3] = uint8_t(size - 2);
  jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
  return jpeg;
}

size_t StartOfScanEnd(const std::vector<uint8_t>& jpeg) {
  for (size_t i = 2; i + 3 < jpeg.size();) {
    const size_t length = size_t{jpeg[i + 2]} << 8 | jpeg[i + 3];
    if (jpeg[i + 1] == 0xDA) return i + 2 + length;
    i += 2 + length;
  }
  return 0;
}

// A header that runs past the first read is read on, whatever the cut
// falls in; a file cut short anywhere gives what its whole bytes give.
TEST(CImage, FileDimensionsReadOnPastTheFirstBytes) {
  ScratchFolder folder;
  const std::string plain = folder.Path("plain.jpg");
  ASSERT_TRUE(Gradient(64, 48).SaveJpeg(plain, 64, 48, {}, 0x7FFFFFFF, 90, 0, 0));
  const std::vector<uint8_t> jpeg = test::ReadBytes(plain);
  const size_t headerEnd = StartOfScanEnd(jpeg);
  ASSERT_GT(headerEnd, 100u);
  const std::string path = folder.Path("photo.jpg");
  // The scan header ends just before, on and after the end of the first
  // read; segments far longer need several reads.
  std::vector<size_t> segments;
  for (size_t end = FileHead::kFirstRead - 20; end <= FileHead::kFirstRead + 20; ++end)
    segments.push_back(end - headerEnd);
  for (size_t size : {size_t{60000}, size_t{65535}}) segments.push_back(size);
  for (size_t size : segments) {
    test::WriteBytes(path, WithSegment(jpeg, size));
    EXPECT_EQ(CImage::GetFileDimensions(path), (ImageSize{64, 48})) << size;
  }
  const std::vector<uint8_t> longer = WithSegment(jpeg, FileHead::kFirstRead - 10);
  for (size_t cut = FileHead::kFirstRead - 40; cut <= longer.size(); cut += 3) {
    const std::vector<uint8_t> part(longer.begin(), longer.begin() + ptrdiff_t(cut));
    test::WriteBytes(path, part);
    ImageHeader whole;
    const bool read = ReadJpegHeader(part, whole);
    const ImageSize expected = read ? ImageSize{int32_t(whole.width), int32_t(whole.height)} : ImageSize{};
    EXPECT_EQ(CImage::GetFileDimensions(path), expected) << cut;
  }
}

// PNG keeps ancillary chunks before the pixels: one larger than the first
// read is read past.
TEST(CImage, PngDimensionsPastALongChunk) {
  ScratchFolder folder;
  const std::string path = folder.Path("image.png");
  ASSERT_TRUE(Patterned(30, 20).SavePng(path, 30, 20, 0x7FFFFFFF));
  std::vector<uint8_t> png = test::ReadBytes(path);
  std::vector<uint8_t> chunk = {0, 0, 0x9C, 0x40, 't', 'E', 'X', 't', 'k', 0};
  chunk.resize(8 + 40000, 'x');
  uint32_t crc = 0xFFFFFFFF;
  for (size_t i = 4; i < chunk.size(); ++i) {
    crc ^= chunk[i];
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320u : 0);
  }
  crc = ~crc;
  chunk.insert(chunk.end(), {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)});
  png.insert(png.begin() + 33, chunk.begin(), chunk.end());  // after the signature and IHDR
  test::WriteBytes(path, png);
  EXPECT_EQ(CImage::GetFileDimensions(path), (ImageSize{30, 20}));
  EXPECT_TRUE(CImage().Load(path));
}

// One decode feeds both outputs: a JPEG read for a 600 x 400 copy is
// decoded at the smallest eighth that keeps the requested region large
// enough, and crop rectangles stay in file pixels.
TEST(CImage, LoadForOutputDecodesAtAReducedScale) {
  ScratchFolder folder;
  const std::string path = folder.Path("big.jpg");
  ASSERT_TRUE(Gradient(1600, 1200).SaveJpeg(path, 1600, 1200, {}, 0x7FFFFFFF, 90, 0, 0));
  struct Case { CropRect crop; uint32_t w, h; ImageSize decoded; };
  const Case cases[] = {
      {{}, 600, 400, {600, 450}},
      {{}, 100, 100, {200, 150}},
      {{}, 900, 400, {1600, 1200}},   // more than half: no reduction
      {{0, 0, 800, 600}, 200, 150, {400, 300}},
  };
  for (const Case& c : cases) {
    CImage image;
    ASSERT_TRUE(image.LoadForOutput(path, c.crop, c.w, c.h));
    EXPECT_EQ(image.GetSize(), c.decoded) << c.w;
  }
  // The same crop written from a reduced and from a full decode.
  const CropRect crop{800, 600, 1600, 1200};
  CImage reduced, full;
  ASSERT_TRUE(reduced.LoadForOutput(path, crop, 200, 150));
  ASSERT_TRUE(full.Load(path));
  CImage thumbnail = reduced;
  ASSERT_TRUE(reduced.SaveJpeg(folder.Path("a.jpg"), 200, 150, crop, 0x7FFFFFFF, 100, 0, 0));
  ASSERT_TRUE(full.SaveJpeg(folder.Path("b.jpg"), 200, 150, crop, 0x7FFFFFFF, 100, 0, 0));
  EXPECT_EQ(reduced.GetSize(), (ImageSize{200, 150}));
  EXPECT_LT(MeanDifference(reduced.GetPixels(), full.GetPixels()), 3.0);
  ASSERT_TRUE(thumbnail.SaveJpeg(folder.Path("t.jpg"), 100, 75, crop, 0, 100, 0, 2));
  EXPECT_EQ(CImage::GetFileDimensions(folder.Path("t.jpg")), (ImageSize{75, 100}));
}

// A small JPEG of subsampling 4:2:0 whose frame header then declares
// width x height; progressive or baseline.
std::vector<uint8_t> DeclaredJpeg(uint32_t width, uint32_t height, bool progressive) {
  const Picture p = test::Pattern(32, 32, 24);
  tjhandle handle = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  EXPECT_EQ(tjCompress2(handle, p.pixels.data(), 32, 0, 32, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90,
                        progressive ? TJFLAG_PROGRESSIVE : 0),
            0);
  std::vector<uint8_t> bytes(jpeg, jpeg + size);
  tjFree(jpeg);
  tjDestroy(handle);
  const uint8_t frame = progressive ? 0xC2 : 0xC0;
  for (size_t i = 0; i + 9 < bytes.size(); ++i) {
    if (bytes[i] != 0xFF || bytes[i + 1] != frame) continue;
    bytes[i + 5] = uint8_t(height >> 8), bytes[i + 6] = uint8_t(height);
    bytes[i + 7] = uint8_t(width >> 8), bytes[i + 8] = uint8_t(width);
    break;
  }
  return bytes;
}

// The memory a load takes follows the size the header declares, at the
// scale the load decodes: a baseline JPEG streams its rows at the reduced
// scale, a progressive one keeps every coefficient of the full picture
// (2 bytes each, 64 a block; 4:2:0 gives 500 x 375 luma blocks, 376 rows
// of them in whole sampling units, and twice 250 x 188 chroma blocks for
// 4000 x 3000), other types decode whole and
// are turned into RGB beside that.
TEST(CImage, LoadMemoryFollowsTheDeclaredSizeAtTheDecodeScale) {
  ScratchFolder folder;
  constexpr uint64_t kCoefficients = (500 * 376 + 2 * 250 * 188) * 128;
  constexpr uint64_t kEighthRows = 500 * 375 * 6;  // decoded RGB and a copy of it
  const auto png = [](uint32_t bits) {
    return [bits](const std::string& path) {
      return test::WriteFile(path, WritePng, test::Pattern(800, 600, bits));
    };
  };
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;  // empty: written by write
    std::function<bool(const std::string&)> write;
    uint32_t minWidth, minHeight;
    std::optional<uint64_t> memory;
  } cases[] = {
      {"baseline at an eighth", DeclaredJpeg(4000, 3000, false), {}, 400, 300, kEighthRows},
      {"baseline at full size", DeclaredJpeg(4000, 3000, false), {}, 4000, 3000, uint64_t{4000} * 3000 * 6},
      {"progressive at an eighth", DeclaredJpeg(4000, 3000, true), {}, 400, 300, kCoefficients + kEighthRows},
      {"png rgb", {}, png(24), 100, 75, uint64_t{800} * 600 * 6},
      {"png rgba", {}, png(32), 100, 75, uint64_t{800} * 600 * 7},
      {"not a picture", {'n', 'o'}, {}, 400, 300, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::string path = folder.Path(c.name);
    if (c.write)
      ASSERT_TRUE(c.write(path)) << c.name;
    else
      test::WriteBytes(path, c.bytes);
    EXPECT_EQ(CImage::LoadMemory(path, CropRect{}, c.minWidth, c.minHeight), c.memory) << c.name;
  }
}

// A JPEG is decoded as it is read, a block at a time: camera data longer
// than a block is skipped across blocks, the pixels are those of a decode
// from memory, and a file cut past its first block still fails.
TEST(CImage, AJpegReadInBlocksGivesWhatItsBytesGive) {
  ScratchFolder folder;
  const std::string path = folder.Path("camera.jpg");
  ASSERT_TRUE(Patterned(640, 480).SaveJpeg(path, 640, 480, {}, 0x7FFFFFFF, 95, 0, 0));
  std::vector<uint8_t> file = test::ReadBytes(path);
  for (int segment = 0; segment < 3; ++segment) {
    std::vector<uint8_t> data(65535 + 2, uint8_t('e'));
    data[0] = 0xFF, data[1] = uint8_t(0xE1 + segment), data[2] = 0xFF, data[3] = 0xFF;
    file.insert(file.begin() + 2, data.begin(), data.end());
  }
  test::WriteBytes(path, file);
  Picture fromMemory;
  ASSERT_TRUE(ReadJpeg(file, fromMemory, JpegOutput::kRgb, 4));
  CImage read;
  ASSERT_TRUE(read.LoadForOutput(path, {}, 320, 240));
  EXPECT_EQ(read.GetSize(), (ImageSize{320, 240}));
  EXPECT_EQ(read.GetPixels(), fromMemory.pixels);
  for (size_t cut : {size_t{70000}, size_t{3 * 65537 + 100}, file.size() / 2 + 100000, file.size() - 3}) {
    test::WriteBytes(path, std::vector<uint8_t>(file.begin(), file.begin() + ptrdiff_t(cut)));
    EXPECT_FALSE(CImage().LoadForOutput(path, {}, 320, 240)) << cut;
  }
}

TEST(CImage, FailedWriteLeavesTheOriginal) {
  ScratchFolder folder;
  const std::string path = folder.Path("photo.jpg");
  ASSERT_TRUE(Patterned(40, 30).SaveJpeg(path, 40, 30, {}, 0x7FFFFFFF, 100, 0, 0));
  const std::vector<uint8_t> before = test::ReadBytes(path);
  // JPEG sides stop at 65500: the encoder refuses this one.
  CImage tooWide = Solid(65501, 1, {1, 2, 3});
  EXPECT_FALSE(tooWide.SaveJpeg(path, 65501, 1, {}, 0x7FFFFFFF, 100, 0, 0));
  EXPECT_EQ(test::ReadBytes(path), before);
  EXPECT_EQ(test::EntryCount(folder.path()), 1u);  // no temporary file left behind
  EXPECT_FALSE(Patterned(4, 4).SaveJpeg(folder.Path("no/such/folder.jpg"), 4, 4, {}, 0, 100, 0, 0));
}

TEST(CImage, RewriteThroughALinkKeepsTheLinkAndTheMode) {
  namespace fs = std::filesystem;
  ScratchFolder folder;
  const std::string photo = folder.Path("photo.png"), link = folder.Path("link.png");
  ASSERT_TRUE(Patterned(6, 4).SavePng(photo, 6, 4, kNotRotated));
  fs::permissions(photo, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(photo, link);
  CImage image;
  ASSERT_TRUE(image.LoadNative(link));
  ASSERT_TRUE(image.Save(link, 6, 4, {}, kRotateClockwise));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(CImage::GetFileDimensions(photo), (ImageSize{4, 6}));
  EXPECT_EQ(fs::status(photo).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(test::EntryCount(folder.path()), 2u);
}

}  // namespace
}  // namespace glx
