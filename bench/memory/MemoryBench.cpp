// The peak memory of whole builds, and of the main window's pane, over
// photos that declare far more pixels than their files hold. Builds run
// with glimmerax-build as Build All runs them (one worker per core); the
// pane is pane_bench opening the folder in the thumbnail grid (cache empty,
// then filled) and then showing each photo in the single-image view. The
// sets, each in a folder of its own:
//   - progressive JPEGs of about 26 KB whose frame header claims
//     11500 x 11500 pixels (a progressive decoder keeps every coefficient
//     of the declared picture, about 400 MB each): eight for a build,
//     twenty-four for the pane;
//   - eight PNGs of a few hundred bytes whose header claims the same;
//   - files of a few hundred bytes or less that claim far more, up to a
//     gigapixel: a PNG claiming 32768 x 32768, a TIFF claiming 30000 x
//     30000, and such a PNG beside camera JPEGs (first in the folder for
//     the pane);
//   - eight ordinary camera-size JPEGs (12 megapixels), for comparison;
//   - for a build only, one valid PNG of large x large pixels, larger than
//     the decode budget: it is made alone when half the free memory holds
//     its decode.
// Printed per run: its exit status, its peak resident memory (the kernel's
// high-water mark of the child) and its time; for builds, the display
// images made. First the decode budget of this machine.
//
//   memory_bench [side [large]]   (defaults 11500 and 26000)

#include <sys/resource.h>
#include <turbojpeg.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "BuildTool.h"
#include "model/imaging/ClaimingFiles.h"
#include "model/imaging/DecodeBudget.h"
#include "model/imaging/Image.h"
#include "platform/io/SystemMemory.h"
#include "platform/threads/WorkerPool.h"
#include "support/TestPictures.h"

namespace fs = std::filesystem;
using glx::bench::RunBuildTool;
using glx::bench::RunProgram;
using glx::bench::ToolRun;

namespace {

std::vector<uint8_t> Noise(uint32_t width, uint32_t height, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> rgb(size_t{width} * height * 3);
  for (uint8_t& byte : rgb) byte = uint8_t(random());
  return rgb;
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              std::streamsize(bytes.size()));
}

void PutBigEndian16(uint8_t* at, uint32_t value) {
  at[0] = uint8_t(value >> 8);
  at[1] = uint8_t(value);
}

// A progressive JPEG of real noise whose frame header then claims side x
// side: the decoder meets the file's end long before the picture's.
std::vector<uint8_t> ProgressiveJpeg(uint32_t side, unsigned seed) {
  constexpr uint32_t kReal = 96;
  const std::vector<uint8_t> rgb = Noise(kReal, kReal, seed);
  tjhandle handle = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  tjCompress2(handle, rgb.data(), kReal, 0, kReal, TJPF_RGB, &jpeg, &size, TJSAMP_420, 95,
              TJFLAG_PROGRESSIVE);
  std::vector<uint8_t> bytes(jpeg, jpeg + size);
  tjFree(jpeg);
  tjDestroy(handle);
  for (size_t i = 0; i + 9 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC2) {  // the progressive frame header
      PutBigEndian16(&bytes[i + 5], side);
      PutBigEndian16(&bytes[i + 7], side);
      break;
    }
  }
  return bytes;
}

void CameraPhoto(const fs::path& path, unsigned seed) {
  constexpr uint32_t kWidth = 4000, kHeight = 3000;
  std::vector<uint8_t> rgb(size_t{kWidth} * kHeight * 3);
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x)
      for (uint32_t c = 0; c < 3; ++c)
        rgb[(size_t{y} * kWidth + x) * 3 + c] = uint8_t((x * (c + 1) + y * seed) / 16);
  glx::CImage image;
  image.SetPixels(rgb.data(), kWidth, kHeight);
  image.SaveJpeg(path.string(), kWidth, kHeight, {}, glx::kNotRotated, 90, 0, 0);
}

void PutBigEndian32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

void WriteChunk(std::ofstream& out, const char* type, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> chunk;
  PutBigEndian32(chunk, uint32_t(data.size()));
  chunk.insert(chunk.end(), type, type + 4);
  chunk.insert(chunk.end(), data.begin(), data.end());
  const uint32_t crc = uint32_t(crc32(0, chunk.data() + 4, uInt(chunk.size() - 4)));
  PutBigEndian32(chunk, crc);
  out.write(reinterpret_cast<const char*>(chunk.data()), std::streamsize(chunk.size()));
}

// A valid 8-bit RGB PNG of side x side pixels in grey squares, written row
// by row so that making it holds no more than a row (its runs compress to a
// few megabytes).
void LargePng(const fs::path& path, uint32_t side) {
  std::ofstream out(path, std::ios::binary);
  out.write("\x89PNG\r\n\x1a\n", 8);
  std::vector<uint8_t> header;
  PutBigEndian32(header, side);
  PutBigEndian32(header, side);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  WriteChunk(out, "IHDR", header);
  z_stream z{};
  deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_RLE);
  std::vector<uint8_t> row(1 + size_t{side} * 3), compressed(1 << 20);
  for (uint32_t y = 0; y <= side; ++y) {
    if (y < side) {
      for (uint32_t x = 0; x < side; ++x) {
        uint8_t* p = &row[1 + size_t{x} * 3];
        p[0] = p[1] = p[2] = uint8_t((x / 256 + y / 256) * 16);
      }
      z.next_in = row.data();
      z.avail_in = uInt(row.size());
    }
    const int flush = y < side ? Z_NO_FLUSH : Z_FINISH;
    do {
      z.next_out = compressed.data();
      z.avail_out = uInt(compressed.size());
      deflate(&z, flush);
      const size_t made = compressed.size() - z.avail_out;
      if (made != 0) WriteChunk(out, "IDAT", {compressed.begin(), compressed.begin() + std::ptrdiff_t(made)});
    } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in != 0));
  }
  deflateEnd(&z);
  WriteChunk(out, "IEND", {});
}

// The build's exit status, peak and time, and the display images it made.
struct BuildRun {
  ToolRun run;
  unsigned displayImages = 0;
};

BuildRun RunBuild(const fs::path& photos, const fs::path& exhibit) {
  fs::remove_all(exhibit);
  fs::create_directories(exhibit);
  BuildRun build;
  build.run = RunBuildTool({"--source", photos.string(), "--exhibit", exhibit.string(), "--set", "ExhibitType=1"}, true);
  for (const auto& entry : fs::recursive_directory_iterator(exhibit)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("gip~", 0) == 0 && entry.path().extension() == ".jpg") ++build.displayImages;
  }
  return build;
}

ToolRun RunPane(const fs::path& photos) {
  return RunProgram({GLX_PANE_BENCH, "--show-each", photos.string()}, true);
}

uintmax_t FolderBytes(const fs::path& folder) {
  uintmax_t bytes = 0;
  for (const auto& entry : fs::directory_iterator(folder)) bytes += entry.file_size();
  return bytes;
}

void ProgressiveJpegs(const fs::path& folder, uint32_t side, unsigned count) {
  for (unsigned i = 0; i < count; ++i)
    WriteFile(folder / ("p" + std::to_string(i) + ".jpg"), ProgressiveJpeg(side, i));
}

}  // namespace

int main(int argc, char** argv) {
  const uint32_t side = argc > 1 ? uint32_t(std::atoi(argv[1])) : 11500;
  const uint32_t large = argc > 2 ? uint32_t(std::atoi(argv[2])) : 26000;
  const fs::path scratch = fs::temp_directory_path() / ("glx-memory-bench-" + std::to_string(getpid()));
  constexpr double kMegabyte = 1024.0 * 1024.0;
  std::printf("%u cores, %.0f MB of memory, %.0f MB free, decode budget %.0f MB\n",
              glx::WorkerPool::CoreCount(), double(glx::PhysicalMemory()) / kMegabyte,
              double(glx::AvailableMemory()) / kMegabyte,
              double(glx::DecodeBudget::For(glx::AvailableMemory(), glx::PhysicalMemory())) / kMegabyte);
  enum Runs { kBuild = 1, kPane = 2 };
  struct Set {
    std::string name;
    int runs;
    std::function<void(const fs::path& folder)> make;
  };
  const std::string claiming = std::to_string(side) + " x " + std::to_string(side);
  const Set sets[] = {
      {"8 progressive JPEGs claiming " + claiming, kBuild,
       [&](const fs::path& folder) { ProgressiveJpegs(folder, side, 8); }},
      {"24 progressive JPEGs claiming " + claiming, kPane,
       [&](const fs::path& folder) { ProgressiveJpegs(folder, side, 24); }},
      {"8 PNGs claiming " + claiming, kBuild | kPane,
       [&](const fs::path& folder) {
         for (unsigned i = 0; i < 8; ++i)
           glx::test::WriteDeclaredSizePng((folder / ("p" + std::to_string(i) + ".png")).string(), side, side);
       }},
      {"1 PNG of 69 bytes claiming 32768 x 32768 (RGBA)", kBuild | kPane,
       [](const fs::path& folder) { WriteFile(folder / "huge.png", glx::test::PngClaiming(32768, 32768)); }},
      {"1 TIFF claiming 30000 x 30000 (RGB, LZW)", kBuild | kPane,
       [](const fs::path& folder) {
         WriteFile(folder / "huge.tif", glx::test::TiffClaiming(30000, 30000, COMPRESSION_LZW, false));
       }},
      {"1 PNG claiming 30000 x 30000 beside 1 camera JPEG", kBuild,
       [](const fs::path& folder) {
         WriteFile(folder / "huge.png", glx::test::PngClaiming(30000, 30000));
         CameraPhoto(folder / "c0.jpg", 1);
       }},
      {"1 PNG claiming 30000 x 30000 before 4 camera JPEGs", kPane,
       [](const fs::path& folder) {
         WriteFile(folder / "a.png", glx::test::PngClaiming(30000, 30000));
         for (unsigned i = 0; i < 4; ++i) CameraPhoto(folder / ("c" + std::to_string(i) + ".jpg"), i + 1);
       }},
      {"8 camera JPEGs (4000 x 3000)", kBuild | kPane,
       [](const fs::path& folder) {
         for (unsigned i = 0; i < 8; ++i) CameraPhoto(folder / ("c" + std::to_string(i) + ".jpg"), i + 1);
       }},
      {"1 valid PNG of " + std::to_string(large) + " x " + std::to_string(large), kBuild,
       [&](const fs::path& folder) { LargePng(folder / "large.png", large); }},
  };
  for (const Set& set : sets) {
    const fs::path photos = scratch / "photos";
    fs::create_directories(photos);
    set.make(photos);
    std::printf("%s: %ju bytes in all\n", set.name.c_str(), FolderBytes(photos));
    if (set.runs & kBuild) {
      const BuildRun build = RunBuild(photos, scratch / "exhibit");
      std::printf("  build  exit %d   peak %8.1f MB   %6.2f s   %u display images\n", build.run.status,
                  double(build.run.peakKilobytes) / 1024.0, build.run.seconds, build.displayImages);
    }
    if (set.runs & kPane) {
      const ToolRun pane = RunPane(photos);
      std::printf("  window exit %d   peak %8.1f MB   %6.2f s\n", pane.status,
                  double(pane.peakKilobytes) / 1024.0, pane.seconds);
    }
    std::fflush(stdout);
    fs::remove_all(scratch);
  }
  fs::remove_all(scratch);
  return 0;
}
