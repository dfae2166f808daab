#include "model/imaging/jpeg/JpegTransform.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <string>
#include <utility>

#include "model/imaging/Image.h"
#include "ImageFixtures.h"
#include "model/imaging/pixels/Transform.h"

namespace glx::test {
namespace {

using Bytes = std::vector<uint8_t>;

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

// A width x height JPEG (4:2:0, so 16 x 16 blocks) of a picture with no
// symmetry, with EXIF, an ICC profile and a comment after its JFIF segment.
Bytes TaggedJpeg(const ScratchFolder& scratch, uint32_t width, uint32_t height) {
  const Picture pattern = Pattern(width, height, 24);
  CImage image;
  image.SetPixels(pattern.pixels.data(), width, height);
  const std::string path = scratch.Path("made.jpg");
  EXPECT_TRUE(image.SaveJpeg(path, width, height, {}, kNotRotated, 90, 0, 0));
  Bytes jpeg = ReadBytes(path);
  const size_t afterJfif = 2 + 2 + (size_t{jpeg[4]} << 8 | jpeg[5]);
  for (const Bytes& segment : {Segment(0xFE, "a comment"), Segment(0xE2, std::string("ICC_PROFILE\0\x01\x01", 14) + "icc"),
                               Segment(0xE1, Exif())})
    jpeg.insert(jpeg.begin() + afterJfif, segment.begin(), segment.end());
  return jpeg;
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

TEST(JpegTransform, WhatIsNoJpegOrNoTurnIsRefused) {
  ScratchFolder scratch;
  const Bytes jpeg = TaggedJpeg(scratch, 16, 16);
  EXPECT_FALSE(TurnJpeg(jpeg, kNotRotated));
  EXPECT_FALSE(TurnJpeg(Bytes{}, kRotateHalf));
  EXPECT_FALSE(TurnJpeg(Bytes(jpeg.begin(), jpeg.begin() + 40), kRotateHalf));
  const std::string text = "not a picture";
  EXPECT_FALSE(TurnJpeg(Bytes(text.begin(), text.end()), kRotateHalf));
}

// Both turns (the coefficients of a 32 x 16 picture, the pixels of a 17 x 9
// one) refuse a file whose picture does not decode whole, and say why; each
// would otherwise write what the decoder guessed.
TEST(JpegTransform, AFileThatDoesNotDecodeWholeIsNotTurned) {
  ScratchFolder scratch;
  for (const auto& [width, height] : {std::pair{32u, 16u}, std::pair{17u, 9u}}) {
    const Bytes jpeg = TaggedJpeg(scratch, width, height);
    const size_t scan = JpegScanData(jpeg);
    ASSERT_LT(scan, jpeg.size());
    // A restart marker halfway through the coded data, where none belongs.
    Bytes corrupt = jpeg;
    const size_t middle = (scan + jpeg.size()) / 2;
    corrupt[middle] = 0xFF, corrupt[middle + 1] = 0xD5;
    // Stray bytes after the coded data, found only by reading on to the end.
    Bytes strayBeforeTheEnd = jpeg;
    strayBeforeTheEnd.insert(strayBeforeTheEnd.end() - 2, {1, 2, 3, 4, 5, 6, 7, 8});
    const struct {
      const char* name;
      Bytes file;
      DecodeFault fault;
    } cases[] = {
        {"cut in its scan", Bytes(jpeg.begin(), jpeg.end() - 60), DecodeFault::kCutShort},
        {"without its end mark", Bytes(jpeg.begin(), jpeg.end() - 2), DecodeFault::kCutShort},
        {"corrupt in its scan", corrupt, DecodeFault::kDamaged},
        {"stray bytes before its end mark", strayBeforeTheEnd, DecodeFault::kDamaged},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(width));
      DecodeFault fault = DecodeFault::kNone;
      EXPECT_FALSE(TurnJpeg(c.file, kRotateClockwise, &fault));
      EXPECT_EQ(fault, c.fault);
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
