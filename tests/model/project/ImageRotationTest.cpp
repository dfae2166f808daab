#include "model/project/tree/ImageRotation.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <filesystem>

#include "ProjectFileFixture.h"
#include "model/imaging/Image.h"
#include "model/imaging/ImageFixtures.h"
#include "model/imaging/LibjpegFiles.h"
#include "model/imaging/formats/BmpWriter.h"
#include "model/imaging/formats/PngWriter.h"
#include "model/imaging/formats/PsdWriter.h"
#include "model/project/tree/NodeTree.h"
#include "support/FileBytes.h"
#include "support/KilledChild.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/StarvedChild.h"

namespace glx::test {
namespace {

TEST(RotateRect, TurnsWithThePicture) {
  const CropRect crop{10, 20, 110, 70};
  const struct {
    CropRect rect;
    int32_t rotation;
    CropRect expected;
  } cases[] = {
      {crop, kRotateClockwise, {230, 10, 280, 110}},
      {crop, kRotateHalf, {290, 230, 390, 280}},
      {crop, kRotateCounterClockwise, {20, 290, 70, 390}},
      {crop, kNotRotated, crop},
      {{}, kRotateClockwise, {}},
      {{10, 20, 10, 70}, kRotateHalf, {10, 20, 10, 70}},  // no width: unchanged
  };
  for (const auto& c : cases) EXPECT_EQ(RotateRect(c.rect, 400, 300, c.rotation), c.expected) << c.rotation;
}

// A 32 x 16 picture, red on the left half and blue on the right, in blocks
// a JPEG keeps.
CImage HalvesPicture() {
  std::vector<uint8_t> rgb(32 * 16 * 3);
  for (size_t pixel = 0; pixel < 32 * 16; ++pixel) rgb[pixel * 3 + ((pixel % 32) < 16 ? 0 : 2)] = 255;
  CImage image;
  image.SetPixels(rgb.data(), 32, 16);
  return image;
}

bool RedAt(const CImage& image, int x, int y) {
  const size_t at = (size_t(y) * image.GetSize().width + x) * 3;
  const std::vector<uint8_t> rgb = image.GetRgbPixels();
  return rgb[at] > 200 && rgb[at + 2] < 60;
}

class ImageRotationTest : public ProjectFileTest {
 protected:
  TreeNode* AddImage(const std::string& name, int32_t rotation, CropRect crop = {}) {
    TreeNode* node = window_.Tree.AddChild(nullptr, name);
    auto data = std::make_unique<CNodeData>(node);
    data->Init(kImageNode, nullptr, {Path(name), name, 0});
    data->Rotation = rotation;
    data->Crop = crop;
    node->SetData(std::move(data));
    return node;
  }

  CProject project_;
};

TEST_F(ImageRotationTest, EveryFormatReadsBackTurnedInItsOwnType) {
  const struct {
    const char* name;
    bool (CImage::*save)(const std::string&, uint32_t, uint32_t, int32_t);
  } formats[] = {{"a.png", &CImage::SavePng}, {"a.tif", &CImage::SaveTiff}, {"a.bmp", &CImage::SaveBmp}};
  for (const auto& f : formats) {
    CImage picture = HalvesPicture();
    ASSERT_TRUE((picture.*f.save)(Path(f.name), 32, 16, kNotRotated));
  }
  ASSERT_TRUE(HalvesPicture().SaveJpeg(Path("a.jpg"), 32, 16, {}, kNotRotated, 100, 0, 0));
  for (const char* name : {"a.png", "a.tif", "a.bmp", "a.jpg"}) {
    const int8_t type = CImage::GuessFileType(Path(name));
    TreeNode* node = AddImage(name, kRotateClockwise);
    ASSERT_EQ(RotateImageFile(*node, nullptr), RotationOutcome::Turned) << name;
    CImage turned;
    ASSERT_TRUE(turned.Load(Path(name))) << name;
    EXPECT_EQ(CImage::GuessFileType(Path(name)), type) << name;
    EXPECT_EQ(turned.GetSize(), (ImageSize{16, 32})) << name;
    // Clockwise: the red left half is now on top.
    EXPECT_TRUE(RedAt(turned, 8, 4)) << name;
    EXPECT_FALSE(RedAt(turned, 8, 28)) << name;
    EXPECT_EQ(node->Data()->Rotation, kNotRotated);
    EXPECT_EQ(node->Data()->Width, 16);
    EXPECT_EQ(node->Data()->Height, 32);
  }
}

// The user's original may be a link: the file it points at is turned and
// the link stays.
TEST_F(ImageRotationTest, AJpegBehindALinkTurnsWhereTheLinkPoints) {
  ASSERT_TRUE(HalvesPicture().SaveJpeg(Path("real.jpg"), 32, 16, {}, kNotRotated, 90, 0, 0));
  std::filesystem::create_symlink(Path("real.jpg"), Path("link.jpg"));
  TreeNode* node = AddImage("link.jpg", kRotateClockwise);
  ASSERT_EQ(RotateImageFile(*node, nullptr), RotationOutcome::Turned);
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.jpg")));
  EXPECT_EQ(CImage::GetFileDimensions(Path("real.jpg")), (ImageSize{16, 32}));
  EXPECT_EQ(node->Data()->Width, 16);
}

// A turn killed at its rename leaves its new file beside the photo under
// our temporary name. The next run removes such files from each folder it
// turns a photo in, and nothing else: a file of the user's whose name only
// looks like one, a link of that name, one whose writer still runs, and
// what lies in a folder the run turns nothing in stay.
TEST_F(ImageRotationTest, ARunRemovesWhatKilledTurnsLeftBesideThePhotos) {
  ASSERT_TRUE(HalvesPicture().SaveJpeg(Path("a.jpg"), 32, 16, {}, kNotRotated, 90, 0, 0));
  std::filesystem::create_directory(Path("other"));
  const std::string gone = std::to_string(GonePid());
  const std::vector<std::string> swept = {".a.jpg.glx-" + gone + "-3-123456.tmp", ".b.jpg.glx-" + gone + "-0-7.tmp"};
  const std::vector<std::string> kept = {
      ".a.jpg." + gone + "-3-123456.tmp",  "a.jpg.glx-" + gone + "-3-123456.tmp",
      ".a.jpg.glx-" + gone + "-3-123456.tmp~", ".a.jpg.glx-" + gone + "-3.tmp",
      ".a.jpg.glx-" + std::to_string(::getpid()) + "-3-123456.tmp", "other/.c.jpg.glx-" + gone + "-1-2.tmp",
  };
  for (const std::string& name : swept) WriteAll(Path(name), "a turned copy");
  for (const std::string& name : kept) WriteAll(Path(name), "mine");
  const std::string link = ".d.jpg.glx-" + gone + "-1-2.tmp";
  std::filesystem::create_symlink(Path("other/.c.jpg.glx-" + gone + "-1-2.tmp"), Path(link));

  TreeNode* node = AddImage("a.jpg", kRotateClockwise);
  RotationRun run(nullptr);
  EXPECT_EQ(run.Turn(*node), RotationOutcome::Turned);
  for (const std::string& name : swept) EXPECT_FALSE(std::filesystem::exists(Path(name))) << name;
  for (const std::string& name : kept) EXPECT_EQ(test::ReadFileBytes(Path(name)), "mine") << name;
  EXPECT_TRUE(std::filesystem::is_symlink(Path(link)));
}

TEST_F(ImageRotationTest, RecordsSectionsAndAReadOnlyFileFollowTheTurn) {
  ASSERT_TRUE(project_.Open(Path("projects/p.gpf")));
  ASSERT_TRUE(HalvesPicture().SavePng(Path("b.png"), 32, 16, kNotRotated));
  ::chmod(Path("b.png").c_str(), 0444);
  TreeNode* node = AddImage("b.png", kRotateHalf, {1, 2, 5, 6});
  TreeNode* section = window_.Tree.AddChild(node, "Face");
  auto sectionData = std::make_unique<CNodeData>(section);
  sectionData->Init(kSectionNode, nullptr, {Path("b.png"), "b.png", 0});
  sectionData->SetSectionName("Face");
  sectionData->Crop = {0, 0, 4, 4};
  section->SetData(std::move(sectionData));
  TImageData stored;
  stored.Rotation = kRotateHalf;
  stored.SortIndex = 7;
  project_.WriteImageData("b.png", stored);

  ASSERT_EQ(RotateImageFile(*node, &project_), RotationOutcome::Turned);
  struct stat info {};
  ASSERT_EQ(::stat(Path("b.png").c_str(), &info), 0);
  EXPECT_TRUE(info.st_mode & S_IWUSR);
  TImageData read;
  ASSERT_TRUE(project_.ReadImageData("b.png", read));
  EXPECT_EQ(read.Rotation, kNotRotated);
  EXPECT_EQ(read.SortIndex, 7);
  EXPECT_EQ(read.Crop, (CropRect{27, 10, 31, 14}));
  const std::vector<t_SectionData> sections =
      t_SectionData::DecodeAll(project_.ReadNodeRecord("b.pngSECTION_DATA").value_or(""));
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections[0].Crop, (CropRect{28, 12, 32, 16}));
}

// A write that fails (a full disk here) leaves the original as it was, its
// read-only mode included, the flag set, and errno saying why.
TEST_F(ImageRotationTest, AFileThatCannotBeWrittenIsLeftAsItWas) {
  ASSERT_TRUE(HalvesPicture().SaveJpeg(Path("c.jpg"), 32, 16, {}, kNotRotated, 90, 0, 0));
  ASSERT_TRUE(HalvesPicture().SavePng(Path("c.png"), 32, 16, kNotRotated));
  for (const char* name : {"c.jpg", "c.png"}) {
    SCOPED_TRACE(name);
    ::chmod(Path(name).c_str(), 0444);
    const std::string before = test::ReadFileBytes(Path(name));
    TreeNode* node = AddImage(name, kRotateClockwise);
    RotationOutcome outcome;
    int error = 0;
    {
      ScopedFileSizeLimit fullDisk(64);
      outcome = RotateImageFile(*node, nullptr);
      error = errno;
    }
    EXPECT_EQ(outcome, RotationOutcome::WriteFailed);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(test::ReadFileBytes(Path(name)), before);
    struct stat info {};
    ASSERT_EQ(::stat(Path(name).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    EXPECT_EQ(node->Data()->Rotation, kRotateClockwise);
  }
}

TEST_F(ImageRotationTest, UnreadableAndLayeredFilesAreLeftAsTheyWere) {
  WriteAll(Path("broken.jpg"), "not a picture");
  // A PSD whose layer section holds a layer: a rewrite would flatten it.
  ASSERT_TRUE(WriteFile(Path("layers.psd"), WritePsd, Pattern(4, 2, 8)));
  std::vector<uint8_t> psd = ReadBytes(Path("layers.psd"));
  const size_t layersAt = 26 + 4 + 4;
  psd.erase(psd.begin() + layersAt, psd.begin() + layersAt + 4);
  const std::vector<uint8_t> layerSection = {0, 0, 0, 10, 0, 0, 0, 6, 0, 1, 0, 0, 0, 0};
  psd.insert(psd.begin() + layersAt, layerSection.begin(), layerSection.end());
  WriteBytes(Path("layers.psd"), psd);

  const struct {
    const char* name;
    RotationOutcome outcome;
  } cases[] = {{"broken.jpg", RotationOutcome::Unreadable}, {"layers.psd", RotationOutcome::WouldLose}};
  for (const auto& c : cases) {
    const std::string before = test::ReadFileBytes(Path(c.name));
    TreeNode* node = AddImage(c.name, kRotateClockwise, {1, 1, 2, 2});
    EXPECT_EQ(RotateImageFile(*node, nullptr), c.outcome) << c.name;
    EXPECT_EQ(test::ReadFileBytes(Path(c.name)), before) << c.name;
    EXPECT_EQ(node->Data()->Rotation, kRotateClockwise) << c.name;
    EXPECT_EQ(node->Data()->Crop, (CropRect{1, 1, 2, 2})) << c.name;
  }
}

using Bytes = std::vector<uint8_t>;

Bytes CutTo60Percent(Bytes bytes) {
  bytes.resize(bytes.size() * 6 / 10);
  return bytes;
}

// An uncompressed 64 x 32 grey TIFF with its directory ahead of its data,
// as cameras and scanners often write it: in two strips of 64 x 16, or in
// two tiles of 32 x 32. secondPiece: the byte count the directory gives
// the second strip or tile (its data is there whole).
Bytes GreyTiff(uint32_t secondPiece = 1024, bool tiled = false) {
  constexpr uint32_t kWidth = 64, kHeight = 32, kPiece = 1024;
  const uint32_t entries = tiled ? 9 : 8, dataAt = 8 + 2 + entries * 12 + 4;
  Bytes tiff = {'I', 'I', 42, 0, 8, 0, 0, 0};
  const auto u16 = [&](uint32_t v) { tiff.insert(tiff.end(), {uint8_t(v), uint8_t(v >> 8)}); };
  const auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  // Every value a SHORT; two of them fill an entry's four bytes.
  const auto entry = [&](uint16_t tag, uint32_t count, uint32_t value) { u16(tag), u16(3), u32(count), u32(value); };
  u16(entries);
  entry(256, 1, kWidth);
  entry(257, 1, kHeight);
  entry(258, 1, 8);
  entry(259, 1, 1);  // no compression
  entry(262, 1, 1);  // black is zero
  if (tiled) {
    entry(322, 1, kHeight);
    entry(323, 1, kHeight);
  }
  entry(tiled ? 324 : 273, 2, dataAt | (dataAt + kPiece) << 16);
  if (!tiled) entry(278, 1, kHeight / 2);
  entry(tiled ? 325 : 279, 2, kPiece | secondPiece << 16);
  u32(0);
  for (uint32_t i = 0; i < 2 * kPiece; ++i) tiff.push_back(uint8_t(i * 7));
  return tiff;
}

// A PNG chunk: length, type, data and the CRC of type and data.
Bytes PngChunk(const std::string& type, const Bytes& data) {
  Bytes chunk(8 + data.size());
  chunk[2] = uint8_t(data.size() >> 8), chunk[3] = uint8_t(data.size());
  std::copy(type.begin(), type.end(), chunk.begin() + 4);
  std::copy(data.begin(), data.end(), chunk.begin() + 8);
  const uLong crc = ::crc32(0, chunk.data() + 4, uInt(chunk.size() - 4));
  for (int shift : {24, 16, 8, 0}) chunk.push_back(uint8_t(crc >> shift));
  return chunk;
}

// A 16 x 8 grey PNG whose image data holds nine rows: libpng reads the
// picture and only warns of the rest.
Bytes PngWithARowTooMany() {
  const Bytes rows(9 * (1 + 16), 0);  // each row: its filter byte, 16 samples
  Bytes packed(::compressBound(rows.size()));
  uLongf size = packed.size();
  EXPECT_EQ(::compress(packed.data(), &size, rows.data(), rows.size()), Z_OK);
  packed.resize(size);
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const Bytes& chunk :
       {PngChunk("IHDR", {0, 0, 0, 16, 0, 0, 0, 8, 8, 0, 0, 0, 0}), PngChunk("IDAT", packed), PngChunk("IEND", {})})
    png.insert(png.end(), chunk.begin(), chunk.end());
  return png;
}

// A real photo (320 x 240) from the examples.
Bytes Photo() { return ReadBytes(GLX_SOURCE_DIR "/examples/photos/Red Barn.jpg"); }

// What a decoder makes of the rest of a cut or corrupt file (a grey block,
// a smear) never replaces the user's photo: the file keeps every byte, the
// image its mark and crop, and the reason comes back.
TEST_F(ImageRotationTest, AFileThatDoesNotDecodeWholeIsLeftAsItWas) {
  Bytes corruptScan = Photo();
  // A marker halfway through the coded data, where none belongs.
  const size_t middle = (JpegScanData(corruptScan) + corruptScan.size()) / 2;
  corruptScan[middle] = 0xFF, corruptScan[middle + 1] = 0xD5;
  // A few hundred bytes that claim an 8000 x 8000 photo.
  Bytes claimsHuge = Photo();
  claimsHuge.resize(JpegScanData(claimsHuge) + 40);
  const size_t frame = JpegSegmentAt(claimsHuge, 0xC0);
  claimsHuge[frame + 5] = claimsHuge[frame + 7] = 0x1F;  // height, width: 0x1F40
  claimsHuge[frame + 6] = claimsHuge[frame + 8] = 0x40;
  Bytes corruptPng = Encoded(WritePng, Pattern(64, 48, 24));
  corruptPng[corruptPng.size() / 2] ^= 0x55;
  WriteBytes(Path("whole.tif"), GreyTiff());
  WriteBytes(Path("whole tiled.tif"), GreyTiff(1024, true));
  CImage probe;
  // The cut ones below say something.
  ASSERT_TRUE(probe.LoadNative(Path("whole.tif")));
  ASSERT_TRUE(probe.LoadNative(Path("whole tiled.tif")));

  const struct {
    const char* name;
    Bytes file;
    RotationOutcome outcome;
  } cases[] = {
      {"cut.jpg", CutTo60Percent(Photo()), RotationOutcome::CutShort},
      {"corrupt.jpg", corruptScan, RotationOutcome::Damaged},
      {"huge.jpg", claimsHuge, RotationOutcome::CutShort},
      {"cut.png", CutTo60Percent(Encoded(WritePng, Pattern(64, 48, 24))), RotationOutcome::CutShort},
      {"corrupt.png", corruptPng, RotationOutcome::Damaged},
      {"cut.tif", CutTo60Percent(GreyTiff()), RotationOutcome::CutShort},
      {"cut tiled.tif", CutTo60Percent(GreyTiff(1024, true)), RotationOutcome::CutShort},
      {"short strip.tif", GreyTiff(64 * 8), RotationOutcome::Damaged},
      {"too much data.png", PngWithARowTooMany(), RotationOutcome::Damaged},
      {"cut.bmp", CutTo60Percent(Encoded(WriteBmp, Pattern(64, 48, 24))), RotationOutcome::CutShort},
      {"cut.psd", CutTo60Percent(Encoded(WritePsd, Pattern(64, 48, 24))), RotationOutcome::CutShort},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Path(c.name), c.file);
    TreeNode* node = AddImage(c.name, kRotateClockwise, {1, 1, 2, 2});
    EXPECT_EQ(RotateImageFile(*node, nullptr), c.outcome);
    EXPECT_TRUE(ReadBytes(Path(c.name)) == c.file) << "rewritten";
    EXPECT_EQ(node->Data()->Rotation, kRotateClockwise);
    EXPECT_EQ(node->Data()->Crop, (CropRect{1, 1, 2, 2}));
  }
}

// Copies of a real photo edited as cameras and phones write them turn as
// the clean photo does; cut short or corrupt, they keep every byte, their
// mark and their crop, and the reason comes back.
TEST_F(ImageRotationTest, AJpegTurnsWhenTheDecoderOnlyWarns) {
  for (const EditedJpeg& c : EditedJpegs(Photo())) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string(c.name) + ".jpg";
    WriteBytes(Path(name), c.bytes);
    TreeNode* node = AddImage(name, kRotateClockwise, {10, 20, 110, 70});
    const RotationOutcome outcome = RotateImageFile(*node, nullptr);
    if (c.fault == DecodeFault::kNone) {
      EXPECT_EQ(outcome, RotationOutcome::Turned);
      EXPECT_EQ(CImage::GetFileDimensions(Path(name)), (ImageSize{240, 320}));
      EXPECT_EQ(node->Data()->Rotation, kNotRotated);
      EXPECT_EQ(node->Data()->Crop, (CropRect{170, 10, 220, 110}));
      continue;
    }
    EXPECT_EQ(outcome, c.fault == DecodeFault::kCutShort ? RotationOutcome::CutShort : RotationOutcome::Damaged);
    EXPECT_TRUE(ReadBytes(Path(name)) == c.bytes) << "rewritten";
    EXPECT_EQ(node->Data()->Rotation, kRotateClockwise);
    EXPECT_EQ(node->Data()->Crop, (CropRect{10, 20, 110, 70}));
  }
}

// A photo-like picture of 640 x 480 as a camera's own encoder writes it
// (quality 90, 4:2:0), with Huffman or arithmetic coding.
Bytes CameraJpeg(bool arithmetic) {
  const Picture scene = GrainyScene(640, 480);
  return LibjpegFile(
      640, 480, 3, [&scene](uint32_t y) { return scene.pixels.data() + size_t{y} * scene.Stride(); },
      [arithmetic](jpeg_compress_struct& info) {
        jpeg_set_quality(&info, 90, TRUE);
        info.arith_code = arithmetic;
      });
}

// A few hundred bytes of arithmetic coding that claim 13120 x 8240 pixels:
// its decoder reads the missing data as zeros, so it decodes to a plain
// picture of that size without a word.
Bytes ArithmeticJpegClaiming13120x8240() {
  const std::vector<uint8_t> row(64, 128);
  Bytes jpeg = LibjpegFile(64, 64, 1, [&row](uint32_t) { return row.data(); },
                           [](jpeg_compress_struct& info) { info.arith_code = TRUE; });
  const size_t frame = JpegSegmentAt(jpeg, 0xC9);
  const Bytes size = {0x20, 0x30, 0x33, 0x40};  // height 8240, width 13120
  std::copy(size.begin(), size.end(), jpeg.begin() + frame + 5);
  return jpeg;
}

// Copies of a photo damaged inside its scan keep every byte, their mark and
// their crop: what a decoder makes of such a scan (a smear, blocks taken
// from the wrong place) must not replace the photo. Whether the decoder's
// fast path passes over a bad code without a word, or a scan that lost its
// way ends early and leaves the rest as stray bytes, the turn sees it. An
// arithmetic-coded photo is refused damaged or not, since its decoder
// hides such damage. Zero fill before the end mark of a whole photo is no
// damage.
TEST_F(ImageRotationTest, APhotoDamagedInItsScanIsLeftAsItWas) {
  struct Case {
    std::string name;
    Bytes file;
    RotationOutcome outcome;
  };
  std::vector<Case> cases;
  const Bytes huffman = CameraJpeg(false);
  const Bytes arithmetic = CameraJpeg(true);
  for (EditedJpeg& c : DamagedJpegs(huffman)) cases.push_back({c.name, std::move(c.bytes), RotationOutcome::Damaged});
  for (EditedJpeg& c : DamagedJpegs(arithmetic))
    cases.push_back({"arithmetic, " + c.name, std::move(c.bytes), RotationOutcome::Unchecked});
  cases.push_back({"arithmetic", arithmetic, RotationOutcome::Unchecked});
  cases.push_back({"arithmetic, 13120 x 8240", ArithmeticJpegClaiming13120x8240(), RotationOutcome::Unchecked});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Path("photo.jpg"), c.file);
    TreeNode* node = AddImage("photo.jpg", kRotateClockwise, {10, 20, 110, 70});
    EXPECT_EQ(RotateImageFile(*node, nullptr), c.outcome);
    EXPECT_TRUE(ReadBytes(Path("photo.jpg")) == c.file) << "rewritten";
    EXPECT_EQ(node->Data()->Rotation, kRotateClockwise);
    EXPECT_EQ(node->Data()->Crop, (CropRect{10, 20, 110, 70}));
  }

  for (const size_t zeros : {16, 4096}) {
    SCOPED_TRACE(std::to_string(zeros) + " zero bytes");
    Bytes padded = huffman;
    padded.insert(padded.end() - 2, zeros, 0);
    WriteBytes(Path("padded.jpg"), padded);
    TreeNode* node = AddImage("padded.jpg", kRotateClockwise);
    EXPECT_EQ(RotateImageFile(*node, nullptr), RotationOutcome::Turned);
    EXPECT_EQ(CImage::GetFileDimensions(Path("padded.jpg")), (ImageSize{480, 640}));
  }
}

// Memory that runs out anywhere in a turn refuses that photo, which keeps
// every byte, and the run goes on to the next. A child process turns a
// progressive photo whose size makes its turn decode and encode the pixels
// (and whose JFIF version draws a harmless warning), then a small photo,
// under caps on its address space that rise from nothing until both turn:
// each photo is turned right or left as it was, and nothing ends the run.
TEST_F(ImageRotationTest, MemoryRunningOutRefusesThatPhotoAndTheRunGoesOn) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizer reserves address space beyond any limit";
#else
  if (!InAFreshProcess()) return;
  const Picture scene = GrainyScene(601, 451);
  Bytes large = LibjpegFile(
      601, 451, 3, [&scene](uint32_t y) { return scene.pixels.data() + size_t{y} * scene.Stride(); },
      [](jpeg_compress_struct& info) { jpeg_simple_progression(&info); });
  large[11] = 2, large[12] = 1;  // JFIF 2.01
  const Bytes small = Photo();
  const struct {
    const char* name;
    const Bytes& original;
  } photos[] = {{"large.jpg", large}, {"small.jpg", small}};
  std::vector<TreeNode*> nodes;
  std::vector<Bytes> turned;
  for (const auto& p : photos) {
    WriteBytes(Path(p.name), p.original);
    nodes.push_back(AddImage(p.name, kRotateClockwise));
    ASSERT_EQ(RotateImageFile(*nodes.back(), nullptr), RotationOutcome::Turned) << p.name;
    turned.push_back(ReadBytes(Path(p.name)));
    nodes.back()->Data()->Rotation = kRotateClockwise;
  }
  const auto run = [&nodes] {
    int outcomes = 0;
    for (TreeNode* node : nodes) outcomes = outcomes * 16 + int(RotateImageFile(*node, nullptr));
    return outcomes;
  };
  bool refused = false;
  for (size_t allowance = 0; allowance < (256u << 20); allowance += 256u << 10) {
    for (size_t i = 0; i < nodes.size(); ++i) WriteBytes(Path(photos[i].name), photos[i].original);
    const int exit = ExitOfStarvedChild(allowance, run);
    // Two outcomes of at most 15 each; from 128 on, a signal ended the run.
    ASSERT_TRUE(exit >= 0 && exit < 128) << "the run ended at " << allowance << " bytes: " << exit;
    const RotationOutcome outcomes[] = {RotationOutcome(exit / 16), RotationOutcome(exit % 16)};
    for (size_t i = 0; i < nodes.size(); ++i) {
      SCOPED_TRACE(std::string(photos[i].name) + " at " + std::to_string(allowance));
      const Bytes now = ReadBytes(Path(photos[i].name));
      if (outcomes[i] == RotationOutcome::Turned) {
        EXPECT_TRUE(now == turned[i]) << "turned wrong";
      } else {
        EXPECT_TRUE(now == photos[i].original) << "rewritten";
        refused = refused || outcomes[i] == RotationOutcome::OutOfMemory;
      }
    }
    if (HasFailure() || (outcomes[0] == RotationOutcome::Turned && outcomes[1] == RotationOutcome::Turned)) break;
  }
  EXPECT_TRUE(refused) << "no cap made a turn run out of memory";
#endif
}

TEST_F(ImageRotationTest, OnlyImagesThatAreNotExcludedCount) {
  TreeNode* folder = window_.Tree.AddChild(nullptr, "folder");
  auto folderData = std::make_unique<CNodeData>(folder);
  folderData->Init(kFolderNode, nullptr, {Path(""), "", 0});
  folder->SetData(std::move(folderData));
  TreeNode* first = AddImage("1.jpg", kRotateClockwise);
  TreeNode* excluded = AddImage("2.jpg", kRotateHalf);
  excluded->Data()->Excluded = true;
  AddImage("3.jpg", kNotRotated);
  window_.Tree.MoveTo(first, folder, 0);
  TreeNode* last = AddImage("4.jpg", kRotateCounterClockwise);
  // A section carries its image's rotation but shares its file.
  TreeNode* section = window_.Tree.AddChild(last, "s");
  auto sectionData = std::make_unique<CNodeData>(section);
  sectionData->Init(kSectionNode, nullptr, {Path("4.jpg"), "4.jpg", 0});
  sectionData->Rotation = kRotateCounterClockwise;
  section->SetData(std::move(sectionData));
  EXPECT_EQ(FindFlaggedImages(window_.Tree), (std::vector<TreeNode*>{first, last}));
}

}  // namespace
}  // namespace glx::test
