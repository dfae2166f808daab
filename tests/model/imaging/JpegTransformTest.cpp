#include "model/imaging/jpeg/JpegTransform.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

// After cstdio, which it needs.
#include <jpeglib.h>

#include "model/imaging/Image.h"
#include "ImageFixtures.h"
#include "LibjpegFiles.h"
#include "model/imaging/pixels/Transform.h"

namespace glx::test {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr std::array<uint8_t, 2> kFirstRestart = {0xFF, 0xD0};

Bytes Segment(uint8_t marker, const std::string& payload) {
  const size_t length = payload.size() + 2;
  Bytes segment(length + 2);
  segment[0] = 0xFF;
  segment[1] = marker;
  segment[2] = uint8_t(length >> 8);
  segment[3] = uint8_t(length);
  std::copy(payload.begin(), payload.end(), segment.begin() + 4);
  return segment;
}

// EXIF with a big-endian first IFD of two entries: Make ("Camera", stored
// after the IFD) and Orientation 6 (shown turned clockwise).
std::string Exif(uint16_t orientation = 6) {
  std::string tiff = std::string("MM\0*", 4) + std::string("\0\0\0\x08", 4);
  tiff += std::string("\0\x02", 2);
  tiff += std::string("\x01\x0F\0\x02\0\0\0\x07\0\0\0\x26", 12);  // Make, ASCII, 7, at 38
  tiff += std::string("\x01\x12\0\x03\0\0\0\x01", 8) + char(orientation >> 8) + char(orientation) +
          std::string("\0\0", 2);
  tiff += std::string("\0\0\0\0", 4);  // no next IFD
  tiff += std::string("Camera\0", 7);
  return std::string("Exif\0\0", 6) + tiff;
}

// jpeg with EXIF, an ICC profile and a comment after its JFIF segment.
Bytes Tagged(Bytes jpeg) {
  const size_t afterJfif = 2 + 2 + (size_t{jpeg[4]} << 8 | jpeg[5]);
  for (const Bytes& segment : {Segment(0xFE, "a comment"), Segment(0xE2, std::string("ICC_PROFILE\0\x01\x01", 14) + "icc"),
                               Segment(0xE1, Exif())})
    jpeg.insert(jpeg.begin() + afterJfif, segment.begin(), segment.end());
  return jpeg;
}

// A width x height JPEG (4:2:0, so 16 x 16 blocks) of a picture with no
// symmetry, tagged.
Bytes TaggedJpeg(const ScratchFolder& scratch, uint32_t width, uint32_t height) {
  const Picture pattern = Pattern(width, height, 24);
  CImage image;
  image.SetPixels(pattern.pixels.data(), width, height);
  const std::string path = scratch.Path("made.jpg");
  EXPECT_TRUE(image.SaveJpeg(path, width, height, {}, kNotRotated, 90, 0, 0));
  return Tagged(ReadBytes(path));
}

// A width x height JPEG of the same kind of picture with a restart marker
// after every 16 x 16 block, written by libjpeg itself: our writer sets no
// restart interval.
Bytes JpegWithRestarts(uint32_t width, uint32_t height) {
  const Picture pattern = Pattern(width, height, 24);
  return LibjpegFile(
      width, height, 3, [&](uint32_t y) { return pattern.pixels.data() + size_t{y} * width * 3; },
      [](jpeg_compress_struct& info) { info.restart_interval = 1; });
}

CImage Decoded(const ScratchFolder& scratch, const Bytes& jpeg) {
  WriteBytes(scratch.Path("decoded.jpg"), jpeg);
  CImage image;
  EXPECT_TRUE(image.Load(scratch.Path("decoded.jpg")));
  return image;
}

// The metadata segments without the JFIF one, which the encoder may write
// anew and the coefficient turn may leave out.
std::vector<Bytes> MetadataBesidesJfif(const Bytes& jpeg) {
  std::vector<Bytes> found;
  for (std::span<const uint8_t> s : MetadataSegments(jpeg))
    if (!(s[1] == 0xE0 && s.size() > 8 && std::string(s.begin() + 4, s.begin() + 8) == "JFIF"))
      found.emplace_back(s.begin(), s.end());
  return found;
}

std::vector<Bytes> ExpectedMetadata() {
  return {Segment(0xE1, Exif(1)), Segment(0xE2, std::string("ICC_PROFILE\0\x01\x01", 14) + "icc"),
          Segment(0xFE, "a comment")};
}

// TurboJPEG's own turn of the coefficients, made here apart from the code
// under test.
Bytes LosslessTurn(const Bytes& jpeg, int op) {
  tjhandle handle = tjInitTransform();
  tjtransform transform{};
  transform.op = op;
  transform.options = TJXOPT_PERFECT;
  unsigned char* out = nullptr;
  unsigned long size = 0;
  EXPECT_EQ(tjTransform(handle, jpeg.data(), jpeg.size(), 1, &out, &size, &transform, 0), 0);
  Bytes turned(out, out + size);
  tjFree(out);
  tjDestroy(handle);
  return turned;
}

int MaxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int most = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
  return most;
}

TEST(JpegTransform, APerfectTurnMovesTheCoefficientsAndKeepsTheMetadata) {
  ScratchFolder scratch;
  const Bytes original = TaggedJpeg(scratch, 32, 16);
  const struct {
    int32_t rotation;
    int op;
    ImageSize turned;
  } cases[] = {{kRotateClockwise, TJXOP_ROT90, {16, 32}},
               {kRotateHalf, TJXOP_ROT180, {32, 16}},
               {kRotateCounterClockwise, TJXOP_ROT270, {16, 32}}};
  for (const auto& c : cases) {
    const std::optional<TurnedJpeg> turned = TurnJpeg(original, c.rotation);
    ASSERT_TRUE(turned) << c.rotation;
    EXPECT_TRUE(turned->lossless) << c.rotation;
    EXPECT_EQ(turned->width, 32u);
    EXPECT_EQ(MetadataBesidesJfif(turned->bytes), ExpectedMetadata()) << c.rotation;
    // Pixel for pixel a lossless turn; and the turn the user asked for (a
    // decode turned afterwards rounds a little differently).
    const CImage result = Decoded(scratch, turned->bytes);
    EXPECT_EQ(result.GetSize(), c.turned) << c.rotation;
    EXPECT_EQ(result.GetRgbPixels(), Decoded(scratch, LosslessTurn(original, c.op)).GetRgbPixels()) << c.rotation;
    CImage expected = Decoded(scratch, original);
    ASSERT_TRUE(expected.Rotate(c.rotation));
    EXPECT_LE(MaxDifference(result.GetRgbPixels(), expected.GetRgbPixels()), 4) << c.rotation;
  }
}

TEST(JpegTransform, AnImperfectSizeIsEncodedAgainWithItsMetadata) {
  ScratchFolder scratch;
  const Bytes original = TaggedJpeg(scratch, 17, 9);
  const std::optional<TurnedJpeg> turned = TurnJpeg(original, kRotateClockwise);
  ASSERT_TRUE(turned);
  EXPECT_FALSE(turned->lossless);
  EXPECT_EQ(MetadataBesidesJfif(turned->bytes), ExpectedMetadata());
  // The original's JFIF segment comes along, once.
  const std::vector<std::span<const uint8_t>> all = MetadataSegments(turned->bytes);
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(Bytes(all[0].begin(), all[0].end()), Bytes(MetadataSegments(original)[0].begin(),
                                                        MetadataSegments(original)[0].end()));
  CImage expected = Decoded(scratch, original);
  ASSERT_TRUE(expected.Rotate(kRotateClockwise));
  const CImage result = Decoded(scratch, turned->bytes);
  EXPECT_EQ(result.GetSize(), (ImageSize{9, 17}));
  EXPECT_LE(MaxDifference(result.GetRgbPixels(), expected.GetRgbPixels()), 48);
}

// A grey photo whose sides hold partial blocks is encoded again each way
// as it was coded: one component, its grey levels kept.
TEST(JpegTransform, AGreyPhotoEncodedAgainStaysGrey) {
  ScratchFolder scratch;
  const Picture scene = GrainyScene(1001, 1333);
  std::vector<uint8_t> grey(size_t{scene.width} * scene.height);
  for (size_t i = 0; i < grey.size(); ++i) grey[i] = scene.pixels[i * 3 + 1];
  for (const ImageSize size : {ImageSize{1001, 777}, ImageSize{999, 1333}}) {
    const Bytes original = LibjpegFile(
        uint32_t(size.width), uint32_t(size.height), 1, [&](uint32_t y) { return grey.data() + y * scene.width; },
        [](jpeg_compress_struct& info) { jpeg_set_quality(&info, 90, TRUE); });
    WriteBytes(scratch.Path("original.jpg"), original);
    for (const int32_t rotation : {kRotateClockwise, kRotateHalf, kRotateCounterClockwise}) {
      SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) + ", turn " +
                   std::to_string(rotation));
      const std::optional<TurnedJpeg> turned = TurnJpeg(original, rotation);
      ASSERT_TRUE(turned);
      EXPECT_FALSE(turned->lossless);
      WriteBytes(scratch.Path("turned.jpg"), turned->bytes);
      CImage result, expected;
      ASSERT_TRUE(result.LoadNative(scratch.Path("turned.jpg")));
      ASSERT_TRUE(expected.LoadNative(scratch.Path("original.jpg")));
      ASSERT_TRUE(expected.Rotate(rotation));
      EXPECT_EQ(result.GetBitsPerPixel(), 8u);
      EXPECT_EQ(result.GetSize(), expected.GetSize());
      EXPECT_LE(MaxDifference(result.GetPixels(), expected.GetPixels()), 2);
    }
  }
}

TEST(JpegTransform, WhatIsNoJpegOrNoTurnIsRefused) {
  ScratchFolder scratch;
  const Bytes jpeg = TaggedJpeg(scratch, 16, 16);
  EXPECT_FALSE(TurnJpeg(jpeg, kNotRotated));
  EXPECT_FALSE(TurnJpeg(Bytes{}, kRotateHalf));
  EXPECT_FALSE(TurnJpeg(Bytes(jpeg.begin(), jpeg.begin() + 40), kRotateHalf));
  const std::string text = "not a picture";
  EXPECT_FALSE(TurnJpeg(Bytes(text.begin(), text.end()), kRotateHalf));
}

// Edited copies of a real photo (320 x 240: its turn moves the
// coefficients) and of a 17 x 9 picture (its turn encodes the pixels
// again). Where the decoder only warns, they turn as the clean file does,
// markers and all; cut or corrupt, they are refused and say why, since
// either turn would write what the decoder guessed.
TEST(JpegTransform, AFileThatDoesNotDecodeWholeIsNotTurned) {
  ScratchFolder scratch;
  const struct {
    const char* name;
    Bytes jpeg;
    bool lossless;
    int tolerance;  // against the decoded original turned afterwards
  } sources[] = {
      {"photo", Tagged(ReadBytes(GLX_SOURCE_DIR "/examples/photos/Red Barn.jpg")), true, 4},
      {"17 x 9", TaggedJpeg(scratch, 17, 9), false, 48},
  };
  for (const auto& source : sources) {
    SCOPED_TRACE(source.name);
    const std::optional<TurnedJpeg> clean = TurnJpeg(source.jpeg, kRotateClockwise);
    ASSERT_TRUE(clean);
    ASSERT_EQ(clean->lossless, source.lossless);
    const std::vector<uint8_t> turnedPixels = Decoded(scratch, clean->bytes).GetRgbPixels();
    CImage expected = Decoded(scratch, source.jpeg);
    ASSERT_TRUE(expected.Rotate(kRotateClockwise));
    EXPECT_LE(MaxDifference(turnedPixels, expected.GetRgbPixels()), source.tolerance);
    std::vector<EditedJpeg> cases = EditedJpegs(source.jpeg);
    cases.push_back({"without its end mark", Bytes(source.jpeg.begin(), source.jpeg.end() - 2), DecodeFault::kCutShort});
    for (const EditedJpeg& c : cases) {
      SCOPED_TRACE(c.name);
      DecodeFault fault = DecodeFault::kDamaged;
      const std::optional<TurnedJpeg> turned = TurnJpeg(c.bytes, kRotateClockwise, &fault);
      EXPECT_EQ(fault, c.fault);
      if (c.fault != DecodeFault::kNone) {
        EXPECT_FALSE(turned);
        continue;
      }
      if (!turned) {
        ADD_FAILURE() << "not turned";
        continue;
      }
      EXPECT_EQ(turned->lossless, source.lossless);
      EXPECT_EQ(MetadataBesidesJfif(turned->bytes), ExpectedMetadata());
      EXPECT_EQ(Decoded(scratch, turned->bytes).GetRgbPixels(), turnedPixels);
    }
  }

  // Stray bytes inside the coded data, before a restart marker: the blocks
  // of that interval were read from data that is not theirs. (libjpeg
  // notices only those past the few bytes its bit reader has taken in.)
  Bytes restarts = JpegWithRestarts(32, 16);
  ASSERT_TRUE(TurnJpeg(restarts, kRotateClockwise));
  const size_t scan = JpegScanData(restarts);
  const auto restart = std::search(restarts.begin() + scan, restarts.end(), kFirstRestart.begin(), kFirstRestart.end());
  ASSERT_NE(restart, restarts.end());
  restarts.insert(restart, 16, 1);
  DecodeFault fault = DecodeFault::kNone;
  EXPECT_FALSE(TurnJpeg(restarts, kRotateClockwise, &fault));
  EXPECT_EQ(fault, DecodeFault::kDamaged);
}

// A phone's zero fill before the end mark turns whatever its length, so
// wherever the end mark falls among the pieces a whole read takes in.
TEST(JpegTransform, ZeroFillOfAnyLengthTurns) {
  ScratchFolder scratch;
  const Bytes sources[] = {ReadBytes(GLX_SOURCE_DIR "/examples/photos/Red Barn.jpg"), TaggedJpeg(scratch, 17, 9)};
  for (const Bytes& jpeg : sources) {
    for (size_t zeros = 1; zeros <= 256; ++zeros) {
      Bytes padded = jpeg;
      padded.insert(padded.end() - 2, zeros, 0);
      DecodeFault fault = DecodeFault::kDamaged;
      EXPECT_TRUE(TurnJpeg(padded, kRotateClockwise, &fault)) << zeros << " zero bytes after " << jpeg.size();
      EXPECT_EQ(fault, DecodeFault::kNone);
    }
  }
}

TEST(ExifOrientation, OnlyAWellFormedTagIsReset) {
  const std::string le = std::string("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x08\0\0\0", 28);
  const struct {
    const char* name;
    std::string exif;
    bool reset;
  } cases[] = {
      {"big-endian", Exif(8), true},
      {"little-endian", le, true},
      {"no byte order", "Exif\0\0XX" + Exif().substr(8), false},
      {"cut inside the IFD", Exif().substr(0, 20), false},
      {"IFD beyond the end", Exif().substr(0, 10) + std::string("\x7F\0\0\0", 4) + Exif().substr(14), false},
      {"cut after the first entry", Exif().substr(0, 28), false},
      {"no orientation tag", Exif().substr(0, 14) + std::string("\0\x01", 2) + Exif().substr(16), false},
      {"orientation as a long", Exif().substr(0, 30) + std::string("\0\x04", 2) + Exif().substr(32), false},
      {"not EXIF", "Exif0\0" + Exif().substr(6), false},
  };
  for (const auto& c : cases) {
    Bytes jpeg = Segment(0xE1, c.exif);
    jpeg.insert(jpeg.begin(), {0xFF, 0xD8});
    const Bytes before = jpeg;
    EXPECT_EQ(ResetExifOrientation(jpeg), c.reset) << c.name;
    if (!c.reset) {
      EXPECT_EQ(jpeg, before) << c.name;
      continue;
    }
    Bytes expected = before;
    const bool little = c.exif[6] == 'I';
    // SOI, the segment's head and "Exif\0\0", then the value in its entry.
    const size_t value = 2 + 4 + 6 + (little ? 18 : 30);
    expected[value] = little ? 1 : 0;
    expected[value + 1] = little ? 0 : 1;
    EXPECT_EQ(jpeg, expected) << c.name;
  }
}

}  // namespace
}  // namespace glx::test
