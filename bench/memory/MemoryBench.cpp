// The peak memory of whole builds of photos that declare far more pixels
// than their files hold, run with glimmerax-build as Build All runs them
// (one worker per core). Each set is eight files in a folder of their own:
//   - progressive JPEGs of about 26 KB whose frame header claims
//     11500 x 11500 pixels (a progressive decoder keeps every coefficient
//     of the declared picture, about 400 MB each);
//   - PNGs of a few hundred bytes whose header claims the same;
//   - ordinary camera-size JPEGs (12 megapixels), for comparison.
// Printed per set: the build's exit status, its peak resident memory
// (the kernel's high-water mark of the child), its time and the decode
// budget of this machine.
//
//   memory_bench [side]   (default 11500)

#include <sys/resource.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "BuildTool.h"
#include "TestPictures.h"
#include "generator/engine/DecodeBudget.h"
#include "model/imaging/Image.h"
#include "platform/io/SystemMemory.h"
#include "platform/threads/WorkerPool.h"

namespace fs = std::filesystem;
using glx::bench::RunBuildTool;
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

ToolRun RunBuild(const fs::path& photos, const fs::path& exhibit) {
  fs::remove_all(exhibit);
  fs::create_directories(exhibit);
  return RunBuildTool({"--source", photos.string(), "--exhibit", exhibit.string(), "--set", "ExhibitType=1"}, true);
}

}  // namespace

int main(int argc, char** argv) {
  const uint32_t side = argc > 1 ? uint32_t(std::atoi(argv[1])) : 11500;
  const fs::path scratch = fs::temp_directory_path() / ("glx-memory-bench-" + std::to_string(getpid()));
  constexpr double kMegabyte = 1024.0 * 1024.0;
  std::printf("%u cores, %.0f MB of memory, decode budget %.0f MB\n", glx::WorkerPool::CoreCount(),
              double(glx::PhysicalMemory()) / kMegabyte,
              double(glx::DecodeBudget::For(glx::AvailableMemory(), glx::PhysicalMemory())) / kMegabyte);
  struct Set {
    const char* name;
    void (*make)(const fs::path& folder, uint32_t side);
  };
  const Set sets[] = {
      {"progressive JPEGs claiming side x side",
       [](const fs::path& folder, uint32_t side) {
         for (unsigned i = 0; i < 8; ++i)
           WriteFile(folder / ("p" + std::to_string(i) + ".jpg"), ProgressiveJpeg(side, i));
       }},
      {"PNGs claiming side x side",
       [](const fs::path& folder, uint32_t side) {
         for (unsigned i = 0; i < 8; ++i)
           glx::test::WriteDeclaredSizePng((folder / ("p" + std::to_string(i) + ".png")).string(), side, side);
       }},
      {"camera JPEGs (4000 x 3000)",
       [](const fs::path& folder, uint32_t) {
         for (unsigned i = 0; i < 8; ++i) CameraPhoto(folder / ("c" + std::to_string(i) + ".jpg"), i + 1);
       }},
  };
  for (const Set& set : sets) {
    const fs::path photos = scratch / "photos";
    fs::create_directories(photos);
    set.make(photos, side);
    uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(photos)) bytes += entry.file_size();
    const ToolRun run = RunBuild(photos, scratch / "exhibit");
    std::printf("%s (side %u): 8 files, %ju bytes in all\n", set.name, side, bytes);
    std::printf("  exit %d   peak %8.1f MB   %6.2f s\n", run.status, double(run.peakKilobytes) / 1024.0,
                run.seconds);
    fs::remove_all(scratch);
  }
  fs::remove_all(scratch);
  return 0;
}
