// Truncated, corrupt and hostile files of every format: each read fails
// cleanly (false, an empty picture), never crashes, never reserves memory
// for sizes a header merely claims.

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>
#include <turbojpeg.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// After <cstdio>, which it needs.
#include <jpeglib.h>

#include "ClaimingFiles.h"
#include "GifFiles.h"
#include "ImageFixtures.h"
#include "LibjpegFiles.h"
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
#include "support/StarvedChild.h"

namespace glx {
namespace {

using test::Encoded;
using test::ExitOfStarvedChild;
using test::InAFreshProcess;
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
// pixels, or fewer whose decode would still take more than the claim
// floor's 32 MiB, read inside a share of the decode budget (where a decode
// may take a gigapixel) by every read there is, within a 64 MB allowance
// of memory: each is refused before its picture is allocated. A read that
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
      // Its CMYK rows and the RGB picture made from them: 7 bytes a pixel.
      {"cmyk jpeg", test::JpegClaiming(2800, 2800, false, true), 2800, 2800, kCut},
      {"gif", test::GifClaiming(16384, 16384), 16384, 16384, DecodeFault::kNone},
      {"bmp", test::BmpClaiming(16384, 16384), 16384, 16384, kCut},
      {"run-length bmp", test::RunLengthBmpClaiming(16384, 16384), 16384, 16384, kCut},
      // Fewer pixels than the floor's bytes, but a byte of index and three
      // of RGB each.
      {"run-length bmp of 32 megapixels", test::RunLengthBmpClaiming(5792, 5792), 5792, 5792, kCut},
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

// The plain pictures below are all of one colour, each at the strongest
// compression its format offers.

// Unfiltered rows deflated at zlib's strongest.
std::vector<uint8_t> PlainPng(uint32_t side, int depth, int colourType, bool interlaced) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  const auto append = [](png_structp p, png_bytep data, size_t size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
    bytes->insert(bytes->end(), data, data + size);
  };
  png_set_write_fn(png, &out, append, nullptr);
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, side, side, depth, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_write_info(png, info);
  const std::vector<uint8_t> row(png_get_rowbytes(png, info), 0);
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass)
    for (uint32_t y = 0; y < side; ++y) png_write_row(png, row.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// One strip, or tiles of 256: 8-bit RGB, or bilevel for fax; deflate at
// its strongest (the others shrink one colour as far at their usual
// settings).
std::vector<uint8_t> PlainTiff(const std::string& path, uint32_t side, uint16_t compression, bool tiled) {
  const bool fax = compression == COMPRESSION_CCITTFAX4;
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, side);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, side);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, fax ? 1 : 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, fax ? 1 : 3);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, fax ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
  if (compression == COMPRESSION_ADOBE_DEFLATE) TIFFSetField(tiff, TIFFTAG_ZIPQUALITY, 9);
  if (tiled) {
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 256);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, 256);
    std::vector<uint8_t> zeros(size_t(TIFFTileSize(tiff)), 0);
    for (uint32_t t = 0; t < TIFFNumberOfTiles(tiff); ++t) TIFFWriteEncodedTile(tiff, t, zeros.data(), tmsize_t(zeros.size()));
  } else {
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, side);
    std::vector<uint8_t> zeros(size_t(TIFFStripSize(tiff)), 0);
    TIFFWriteEncodedStrip(tiff, 0, zeros.data(), tmsize_t(zeros.size()));
  }
  TIFFClose(tiff);
  return test::ReadBytes(path);
}

// Two colours, so the shortest codes giflib writes.
std::vector<uint8_t> PlainGif(int side) {
  std::vector<uint8_t> out;
  int error = 0;
  GifFileType* gif = test::GifWriterInto(out);
  const GifColorType colours[2] = {{0, 0, 0}, {255, 255, 255}};
  ColorMapObject* map = GifMakeMapObject(2, colours);
  EGifPutScreenDesc(gif, side, side, 1, 0, map);
  EGifPutImageDesc(gif, 0, 0, side, side, false, nullptr);
  std::vector<GifPixelType> line(size_t(side), 0);
  for (int y = 0; y < side; ++y) EGifPutLine(gif, line.data(), side);
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

// Grey, arithmetic-coded (which TurboJPEG does not write).
std::vector<uint8_t> PlainArithmeticJpeg(uint32_t side) {
  const std::vector<uint8_t> row(side, 0);
  return test::LibjpegFile(side, side, 1, [&row](uint32_t) { return row.data(); },
                           [](jpeg_compress_struct& info) { info.arith_code = TRUE; });
}

// Progressive, so the blocks' empty coefficients go in runs.
std::vector<uint8_t> PlainProgressiveJpeg(int side) {
  const std::vector<uint8_t> rgb(size_t(side) * side * 3, 0);
  tjhandle handle = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  tjCompress2(handle, rgb.data(), side, 0, side, TJPF_RGB, &jpeg, &size, TJSAMP_420, 75, TJFLAG_PROGRESSIVE);
  std::vector<uint8_t> bytes(jpeg, jpeg + size);
  tjFree(jpeg);
  tjDestroy(handle);
  return bytes;
}

// The look-alikes of the files above that are real: a plain colour at the
// strongest compression of each format shrinks about as far as the format
// allows, which is what the checks of claims reckon with; a small frame on
// a larger screen, and a photo cut short that kept its end marker, still
// show what they hold.
TEST(HostileInput, ThePlainestValidFilesStillRead) {
  ScratchFolder folder;
  struct Case {
    std::string name;
    std::vector<uint8_t> file;
    uint64_t sampleBytes = 0;  // what its samples take uncompressed
    // At least how many times its samples outweigh the file: proof that
    // it is as plain as its format allows. 0 for the cases that are not,
    // and for tiles, each compressed on its own.
    uint64_t leastRatio = 0;
  };
  std::vector<Case> cases = {
      {"png", PlainPng(1024, 8, PNG_COLOR_TYPE_RGB_ALPHA, false), 1024u * 1024 * 4, 900},
      {"interlaced png", PlainPng(1024, 8, PNG_COLOR_TYPE_RGB_ALPHA, true), 1024u * 1024 * 4, 900},
      {"16-bit png", PlainPng(1024, 16, PNG_COLOR_TYPE_GRAY, false), 1024u * 1024 * 2, 900},
      {"1-bit interlaced png", PlainPng(4096, 1, PNG_COLOR_TYPE_GRAY, true), 4096u * 4096 / 8, 900},
      {"gif", PlainGif(1024), 1024u * 1024, 500},
      {"small frame on a larger screen", test::GifClaiming(300, 300)},
      {"run-length bmp of nothing but its end code", test::RunLengthBmpClaiming(3000, 2000)},
      {"progressive jpeg", PlainProgressiveJpeg(1024), 1024u * 1024 * 3, 100},
      {"arithmetic jpeg", PlainArithmeticJpeg(2048), 2048u * 2048, 10000},
  };
  const struct {
    const char* name;
    uint16_t compression;
    uint64_t leastRatio;
  } compressions[] = {
      {"uncompressed", COMPRESSION_NONE, 0},
      {"packbits", COMPRESSION_PACKBITS, 60},
      {"lzw", COMPRESSION_LZW, 500},
      {"deflate", COMPRESSION_ADOBE_DEFLATE, 900},
      {"zstd", COMPRESSION_ZSTD, 10000},
      {"xz", COMPRESSION_LZMA, 500},
      {"fax", COMPRESSION_CCITTFAX4, 400},
  };
  for (const auto& c : compressions) {
    if (!TIFFIsCODECConfigured(c.compression)) continue;
    const uint32_t side = 1024;
    const uint64_t sampleBytes = c.compression == COMPRESSION_CCITTFAX4 ? side * side / 8 : side * side * 3;
    for (bool tiled : {false, true}) {
      const std::string name = std::string(c.name) + (tiled ? " tiled tiff" : " tiff");
      cases.push_back({name, PlainTiff(folder.Path(name), side, c.compression, tiled), sampleBytes,
                       tiled ? 0 : c.leastRatio});
    }
  }
  std::vector<uint8_t> cut = Encoded([](std::vector<uint8_t>& f, const Picture& p) { return WriteJpeg(f, p, 90); },
                                     test::Pattern(256, 256, 24));
  cut.resize(cut.size() / 2);
  cut.insert(cut.end(), {0xFF, 0xD9});
  cases.push_back({"jpeg cut short that kept its end marker", cut});

  for (const Case& c : cases) {
    if (c.leastRatio > 0) {
      EXPECT_GE(c.sampleBytes / c.file.size(), c.leastRatio) << c.name;
    }
    const std::string path = folder.Path("plain");
    test::WriteBytes(path, c.file);
    CImage image;
    EXPECT_TRUE(image.LoadForOutput(path, CropRect{}, 256, 256)) << c.name;
  }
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
