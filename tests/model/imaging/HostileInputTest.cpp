// Truncated, corrupt and hostile files of every format: each read fails
// cleanly (false, an empty picture), never crashes, never reserves memory
// for sizes a header merely claims.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "ClaimingFiles.h"
#include "ImageFixtures.h"
#include "model/imaging/DecodeBudget.h"
#include "model/imaging/Image.h"
#include "model/imaging/formats/BmpReader.h"
#include "model/imaging/formats/BmpWriter.h"
#include "model/imaging/formats/GifReader.h"
#include "model/imaging/formats/PngWriter.h"
#include "model/imaging/formats/PsdReader.h"
#include "model/imaging/formats/PsdWriter.h"
#include "model/imaging/formats/TiffWriter.h"
#include "model/imaging/jpeg/JpegTransform.h"
#include "model/imaging/jpeg/JpegWriter.h"
#include "platform/ByteOrder.h"

namespace glx {
namespace {

using test::Encoded;
using test::ScratchFolder;
using Writer = bool (*)(std::vector<uint8_t>&, const Picture&);

const std::vector<uint8_t> kGif = test::OnePixelGif();

bool LoadsFrom(const std::vector<uint8_t>& bytes, bool native) {
  ScratchFolder folder;
  test::WriteBytes(folder.Path("f"), bytes);
  CImage image;
  const bool ok = native ? image.LoadNative(folder.Path("f")) : image.Load(folder.Path("f"));
  EXPECT_EQ(ok, !image.GetPixels().empty());
  return ok;
}

TEST(HostileInput, TruncatedFilesOfEveryFormatFail) {
  const Picture rgb = test::Pattern(64, 48, 24);
  struct Case { const char* name; std::vector<uint8_t> file; };
  const Case cases[] = {
      {"bmp", Encoded(WriteBmp, rgb)},
      {"png", Encoded(WritePng, rgb)},
      {"tiff", Encoded(WriteTiff, rgb)},
      {"psd", Encoded(WritePsd, rgb)},
      {"jpeg", Encoded([](std::vector<uint8_t>& f, const Picture& p) { return WriteJpeg(f, p, 90); }, rgb)},
      {"gif", kGif},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(LoadsFrom(c.file, false)) << c.name;  // whole: fine
    const size_t n = c.file.size();
    for (size_t cut : {size_t{0}, size_t{8}, size_t{30}, n / 2, n * 3 / 4, n - 3}) {
      std::vector<uint8_t> part(c.file.begin(), c.file.begin() + std::min(cut, n));
      EXPECT_FALSE(LoadsFrom(part, false)) << c.name << " cut at " << cut;
      EXPECT_FALSE(LoadsFrom(part, true)) << c.name << " cut at " << cut;
    }
  }
}

// Header fields edited into values no real file holds.
TEST(HostileInput, CorruptHeadersAreRefused) {
  const std::vector<uint8_t> bmp = Encoded(WriteBmp, test::Pattern(6, 4, 8, 4));
  const std::vector<uint8_t> psd = Encoded(WritePsd, test::Pattern(6, 4, 24));
  const std::vector<uint8_t> jpeg =
      Encoded([](std::vector<uint8_t>& f, const Picture& p) { return WriteJpeg(f, p, 90); }, test::Pattern(16, 16, 24));
  auto edit = [](std::vector<uint8_t> bytes, size_t at, std::vector<uint8_t> with) {
    std::copy(with.begin(), with.end(), bytes.begin() + at);
    return bytes;
  };
  auto le32 = [](uint32_t v) {
    std::vector<uint8_t> b(4);
    PutU32(b.data(), v);
    return b;
  };
  // The JPEG frame header: FF C0, length, precision, height, width.
  size_t sof = 0;
  while (sof + 1 < jpeg.size() && !(jpeg[sof] == 0xFF && jpeg[sof + 1] == 0xC0)) ++sof;
  struct Case { const char* name; std::vector<uint8_t> file; };
  const Case cases[] = {
      {"bmp width 2^30", edit(bmp, 18, le32(1u << 30))},
      {"bmp height -2^31", edit(bmp, 22, le32(0x80000000u))},
      {"bmp 0 x 4", edit(bmp, 18, le32(0))},
      {"bmp 7 bits", edit(bmp, 28, {7, 0})},
      {"bmp unknown compression", edit(bmp, 30, le32(9))},
      {"bmp pixels past the end", edit(bmp, 10, le32(0xFFFFFF00u))},
      {"bmp header size 13", edit(bmp, 14, le32(13))},
      {"bmp header size huge", edit(bmp, 14, le32(0xFFFFFFF0u))},
      {"psd 30000 x 30000", edit(psd, 14, {0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30})},
      {"psd zero channels", edit(psd, 12, {0, 0})},
      {"psd 32-bit samples", edit(psd, 22, {0, 32})},
      {"psd lab mode", edit(psd, 24, {0, 9})},
      {"psd colour table past the end", edit(psd, 26, {0x7F, 0xFF, 0xFF, 0xFF})},
      {"psd unknown compression", edit(psd, 38, {0, 7})},
      {"jpeg 65500 x 65500", edit(jpeg, sof + 5, {0xFF, 0xDC, 0xFF, 0xDC})},
      {"jpeg zero width", edit(jpeg, sof + 7, {0, 0})},
      {"gif 65535 x 65535", edit(kGif, 6, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"gif no palette", edit(kGif, 10, {0})},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(LoadsFrom(c.file, false)) << c.name;
    EXPECT_FALSE(LoadsFrom(c.file, true)) << c.name;
  }
}

// The address space the process holds now, from /proc.
size_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0;
  statm >> pages;
  return pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

// How work ends in a child process left allowance bytes of address space
// beyond what it holds now, so the limit binds nothing else: the code work
// returns, 128 + the signal that ended it (a crash), or -1 when no child
// could be made.
int ExitOfStarvedChild(size_t allowance, const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    const rlim_t limit = MappedBytes() + allowance;
    const rlimit cap{limit, limit};
    ::setrlimit(RLIMIT_AS, &cap);
    _exit(work());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A 17-byte GIF whose header claims an 11500 x 11500 screen (400 MB) and which holds
// no frame is refused within a 64 MB allowance of memory. A child process
// reads it, so the limit binds nothing else.
TEST(HostileInput, GifScreenIsNotAllocatedBeforeAFrame) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer reserves address space beyond any limit";
#else
  std::vector<uint8_t> file(kGif.begin(), kGif.begin() + 13);
  file[6] = file[8] = 0xEC;
  file[10] = 0x00;  // no palette
  file[7] = file[9] = 0x2C;
  for (const uint8_t byte : {0x21, 0xFE, 0x00, 0x3B}) file.push_back(byte);
  ASSERT_EQ(file.size(), 17u);
  const auto read = [&file] {
    try {
      Picture picture;
      return ReadGif(file, picture) ? 1 : 0;
    } catch (...) {
      return 2;
    }
  };
  EXPECT_EQ(ExitOfStarvedChild(64u << 20, read), 0);
#endif
}

// A few hundred bytes of JPEG that claim a 16000 x 8000 photo (its
// coefficients alone 370 MB) are refused for a turn as cut short within a
// 64 MB allowance: the check before the turn stops where the data ends.
TEST(HostileInput, AJpegClaimingAHugePhotoIsNotTurned) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer reserves address space beyond any limit";
#else
  std::vector<uint8_t> jpeg =
      Encoded([](std::vector<uint8_t>& f, const Picture& p) { return WriteJpeg(f, p, 90); }, test::Pattern(64, 64, 24));
  const size_t frame = test::JpegSegmentAt(jpeg, 0xC0);
  jpeg.resize(test::JpegScanData(jpeg) + 40);
  ASSERT_LT(frame, jpeg.size());
  const std::vector<uint8_t> size = {0x1F, 0x40, 0x3E, 0x80};  // height 8000, width 16000
  std::copy(size.begin(), size.end(), jpeg.begin() + frame + 5);
  const auto turn = [&jpeg] {
    try {
      DecodeFault fault = DecodeFault::kNone;
      if (TurnJpeg(jpeg, kRotateClockwise, &fault)) return 1;
      return fault == DecodeFault::kCutShort ? 0 : 2;
    } catch (...) {
      return 3;
    }
  };
  EXPECT_EQ(ExitOfStarvedChild(64u << 20, turn), 0);
#endif
}

// Files of a few hundred bytes or less that claim between 2^27 and 2^30
// pixels, read inside a share of the decode budget (where a decode may
// take a gigapixel) by every read there is, within a 64 MB allowance of
// memory: each is refused before its picture is allocated. A read that
// must be whole finds it damaged where the file's own lengths fall short
// of its claim, and cut short where nothing states a length. GIFs are not
// read at their own depth, so that read fails for them without a reason.
TEST(HostileInput, ATinyFileClaimingAHugePictureIsRefusedBeforeItIsAllocated) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer reserves address space beyond any limit";
#else
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    uint32_t width, height;
    DecodeFault whole;
  };
  const auto tiff = [](uint16_t compression, bool tiled) {
    return test::TiffClaiming(30000, 30000, compression, tiled);
  };
  constexpr DecodeFault kCut = DecodeFault::kCutShort, kDamaged = DecodeFault::kDamaged;
  const Case cases[] = {
      {"png", test::PngClaiming(32768, 32768), 32768, 32768, kDamaged},
      // libtiff takes a lone uncompressed strip for as long as it must be.
      {"tiff", tiff(COMPRESSION_NONE, false), 30000, 30000, kCut},
      {"tiled tiff", tiff(COMPRESSION_NONE, true), 30000, 30000, kDamaged},
      {"lzw tiff", tiff(COMPRESSION_LZW, true), 30000, 30000, kDamaged},
      {"deflate tiff", tiff(COMPRESSION_ADOBE_DEFLATE, false), 30000, 30000, kDamaged},
      {"packbits tiff", tiff(COMPRESSION_PACKBITS, false), 30000, 30000, kDamaged},
      {"zstd tiff", tiff(COMPRESSION_ZSTD, false), 30000, 30000, kDamaged},
      {"xz tiff", tiff(COMPRESSION_LZMA, true), 30000, 30000, kDamaged},
      {"fax tiff", test::TiffClaiming(32768, 32768, COMPRESSION_CCITTFAX4, false), 32768, 32768, kDamaged},
      {"jpeg", test::JpegClaiming(16384, 16384, false), 16384, 16384, kCut},
      {"progressive jpeg", test::JpegClaiming(16384, 16384, true), 16384, 16384, kCut},
      {"gif", test::GifClaiming(16384, 16384), 16384, 16384, DecodeFault::kNone},
      {"bmp", test::BmpClaiming(16384, 16384), 16384, 16384, kCut},
      {"psd", test::PsdClaiming(30000, 30000), 30000, 30000, kCut},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    ASSERT_LT(c.file.size(), 1000u) << c.name;
    const std::string path = folder.Path(c.name);
    test::WriteBytes(path, c.file);
    // 0 every read refused, 1 one read, 2 one threw, 3 a wrong fault.
    const auto read = [&] {
      try {
        DecodeBudget budget(uint64_t{1} << 40, [] { return uint64_t{0}; });
        const DecodeBudget::Share share(budget, DecodeBudget::WholeShareOf(path));
        CImage image;
        DecodeFault fault = DecodeFault::kNone;
        if (!share.Taken() || image.Load(path) || image.LoadNative(path) ||
            image.LoadForOutput(path, CropRect{}, c.width, c.height) || image.LoadWhole(path, fault)) {
          return 1;
        }
        return fault == c.whole ? 0 : 3;
      } catch (...) {
        return 2;
      }
    };
    EXPECT_EQ(ExitOfStarvedChild(64u << 20, read), 0) << c.name;
  }
#endif
}

// Whether the calling test runs in a fresh process of this program; if not,
// the test is run again alone in one, expected to pass there, and this
// process's run of it ends. A limit reckoned from the process's own
// mappings holds only where no earlier test has run: malloc reuses the
// memory that their threads' arenas and their large buffers left reserved.
bool InAFreshProcess() {
  if (std::getenv("GLX_FRESH_PROCESS")) return true;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter =
      std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("GLX_FRESH_PROCESS", "1", 1);
    ::execl("/proc/self/exe", "imaging_tests", filter.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "alone in a fresh process: status " << status;
  return false;
}

// How a writer ends in a child process left little address space: 0 it
// threw std::bad_alloc, 1 it wrote the file, 3 it refused; anything else
// (a signal) is a crash.
int ExitOfStarvedWriter(Writer write, const Picture& picture) {
  return ExitOfStarvedChild(3u << 20, [write, &picture] {
    std::vector<uint8_t> out;
    try {
      return write(out, picture) ? 1 : 3;
    } catch (const std::bad_alloc&) {
      return 0;
    }
  });
}

// Memory that runs out while a library's output callback grows the encoded
// bytes never unwinds through the library's C frames (which ends the
// process): the JPEG encoder reaches its caller as std::bad_alloc, the
// PNG and TIFF encoders as a refusal. Noise compresses badly.
TEST(HostileInput, OutOfMemoryWhileEncodingNeverCrossesTheLibrary) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer reserves address space beyond any limit";
#else
  if (!InAFreshProcess()) return;
  Picture noise;
  ASSERT_TRUE(noise.Allocate(2000, 2000, 24));
  uint32_t seed = 1;
  for (uint8_t& byte : noise.pixels) byte = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
  EXPECT_EQ(ExitOfStarvedWriter([](std::vector<uint8_t>& f, const Picture& p) { return WriteJpeg(f, p, 100); }, noise), 0);
  EXPECT_EQ(ExitOfStarvedWriter(WritePng, noise), 3);
  EXPECT_EQ(ExitOfStarvedWriter(WriteTiff, noise), 3);
#endif
}

// Run-length data that tries to write outside the picture, and PackBits
// rows that decode to the wrong length.
TEST(HostileInput, RunLengthDataStaysInside) {
  std::vector<uint8_t> palette(16 * 4, 0);
  auto rle8 = [&](int32_t width, int32_t height, std::vector<uint8_t> data) {
    RecordWriter w;
    const uint32_t offset = 14 + 40 + uint32_t(palette.size());
    w.U8('B').U8('M').U32(0).U32(0).U32(offset).U32(40).I32(width).I32(height).U16(1).U16(8);
    w.U32(1).U32(0).U32(0).U32(0).U32(16).U32(0);
    std::vector<uint8_t> bytes(w.Data().begin(), w.Data().end());
    bytes.insert(bytes.end(), palette.begin(), palette.end());
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
  };
  // Runs longer than the row, jumps past the last row, a literal run
  // claiming more bytes than remain: clipped or refused, never a crash.
  EXPECT_TRUE(LoadsFrom(rle8(2, 2, {255, 1, 0, 0, 255, 2, 0, 1}), true));
  EXPECT_TRUE(LoadsFrom(rle8(2, 2, {0, 2, 255, 255, 0, 1}), true));
  EXPECT_FALSE(LoadsFrom(rle8(2, 2, {0, 200, 1, 2}), true));
  EXPECT_FALSE(LoadsFrom(rle8(2, 2, {1, 1}), true));  // ends without its end mark

  // PackBits counts that overrun the row or the file.
  std::vector<uint8_t> psd = Encoded(WritePsd, test::Pattern(4, 1, 8));
  const size_t counts = 26 + 4 + 4 + 4 + 2;  // header, three empty sections, compression
  for (std::vector<uint8_t> count : {std::vector<uint8_t>{0xFF, 0xFF}, std::vector<uint8_t>{0, 1}}) {
    std::vector<uint8_t> bad = psd;
    std::copy(count.begin(), count.end(), bad.begin() + counts);
    EXPECT_FALSE(LoadsFrom(bad, true));
  }
}

// The image resources end on an odd-sized resource without its pad byte;
// the walk must stop there, not read on from the layer section, where
// these bytes would pass for a resolution.
TEST(HostileInput, ResourceWalkStopsAtTheSectionEnd) {
  std::vector<uint8_t> psd = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3,
                              0, 0, 0, 1, 0, 0, 0, 1, 0, 8, 0, 3, 0, 0, 0, 0};
  const std::vector<uint8_t> resources = {0, 0, 0, 13, '8', 'B', 'I', 'M', 4, 0, 0, 0, 0, 0, 0, 1, 9};
  psd.insert(psd.end(), resources.begin(), resources.end());
  // Read one byte past the resources, the layer length 00 38 42 49 and the
  // layer data "M" spell a signature.
  const uint32_t layerLength = 0x00384249;
  const std::vector<uint8_t> layers = {0, '8', 'B', 'I', 'M', 0x03, 0xED, 0, 0, 0, 0, 0, 16,
                                       0, 72, 0, 0, 0, 1, 0, 1, 0, 72, 0, 0, 0, 1, 0, 1};
  psd.insert(psd.end(), layers.begin(), layers.end());
  psd.resize(psd.size() + layerLength - (layers.size() - 4) + 2 + 3, 0);
  ImageHeader header;
  ASSERT_TRUE(ReadPsdHeader(psd, header));
  EXPECT_FALSE(header.resolution.Known());
}

}  // namespace
}  // namespace glx
