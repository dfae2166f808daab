// The build's hot path: for every photo of a folder, a 100-pixel thumbnail
// plus a display copy within 600 x 400, written as JPEG. Prints the median
// time per image next to that of a plain full decode of the same file, so
// the ratio shows how close the pipeline comes to the decoder's own limit.
//
//   imaging_bench [folder of JPEG photos] [rounds]
// Without a folder it generates 16 photo-like 12-megapixel JPEGs.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "model/imaging/Image.h"

namespace fs = std::filesystem;
using glx::CImage;
using glx::CropRect;

namespace {

constexpr int32_t kNoRotation = 0x7FFFFFFF;

// Smooth light, a few hard edges and sensor-like noise: close enough to a
// photograph for the entropy coder and the DCT.
void GeneratePhoto(const std::string& path, uint32_t width, uint32_t height, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0.0, 4.0);
  std::vector<uint8_t> rgb(size_t{width} * height * 3);
  const double cx = width * (0.3 + 0.4 * (seed % 5) / 4.0), cy = height * 0.45;
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const double d = std::hypot(x - cx, y - cy) / width;
      const bool stripe = ((x / 97 + y / 131 + seed) % 7) == 0;
      const double base[3] = {200 - 150 * d, 150 + 40 * std::sin(x * 0.003 + seed), 90 + 100 * d};
      for (int c = 0; c < 3; ++c) {
        const double v = (stripe ? base[c] * 0.5 : base[c]) + noise(random);
        rgb[(size_t{y} * width + x) * 3 + c] = uint8_t(std::clamp(v, 0.0, 255.0));
      }
    }
  }
  CImage image;
  image.SetPixels(rgb.data(), width, height);
  image.SaveJpeg(path, width, height, {}, kNoRotation, 90, 0, 0);
}

// Fits a picture into a box, keeping its aspect ratio.
std::pair<uint32_t, uint32_t> Fit(glx::ImageSize size, uint32_t boxW, uint32_t boxH) {
  const double scale = std::min(double(boxW) / size.width, double(boxH) / size.height);
  return {uint32_t(std::lround(size.width * scale)), uint32_t(std::lround(size.height * scale))};
}

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

template <typename Step>
double MedianMs(const std::vector<std::string>& photos, int rounds, Step step) {
  std::vector<double> samples;
  for (int r = 0; r < rounds; ++r) {
    for (const std::string& photo : photos) {
      const auto start = Clock::now();
      if (!step(photo)) std::fprintf(stderr, "failed: %s\n", photo.c_str());
      samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
  }
  return Median(samples);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path scratch = fs::temp_directory_path() / ("glx-imaging-bench-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  std::vector<std::string> photos;
  if (argc > 1) {
    for (const auto& entry : fs::directory_iterator(argv[1])) {
      if (CImage::GuessFileType(entry.path().string()) == glx::kTypeJpeg) photos.push_back(entry.path().string());
    }
  } else {
    for (unsigned i = 0; i < 16; ++i) {
      photos.push_back((scratch / ("photo" + std::to_string(i) + ".jpg")).string());
      GeneratePhoto(photos.back(), 4000, 3000, i);
    }
  }
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  if (photos.empty()) {
    std::fprintf(stderr, "no JPEG photos found\n");
    return 1;
  }
  const std::string display = (scratch / "gip~display.jpg").string();
  const std::string thumbnail = (scratch / "gtn~thumbnail.jpg").string();

  const double decode = MedianMs(photos, rounds, [](const std::string& photo) {
    CImage image;
    return image.Load(photo);
  });
  const double scaled = MedianMs(photos, rounds, [](const std::string& photo) {
    CImage image;
    const auto [dw, dh] = Fit(CImage::GetFileDimensions(photo), 600, 400);
    return image.LoadForOutput(photo, {}, dw, dh);
  });
  // One decode at the scale the display copy needs feeds both outputs.
  const double both = MedianMs(photos, rounds, [&](const std::string& photo) {
    const glx::ImageSize size = CImage::GetFileDimensions(photo);
    const auto [dw, dh] = Fit(size, 600, 400);
    const auto [tw, th] = Fit(size, 100, 100);
    CImage image;
    if (!image.LoadForOutput(photo, {}, dw, dh)) return false;
    CImage small = image;
    return image.SaveJpeg(display, dw, dh, {}, kNoRotation, 100, 0xC0C0C0, 0) &&
           small.SaveJpeg(thumbnail, tw, th, {}, kNoRotation, 100, 0xC0C0C0, 0);
  });
  // The same outputs from two full decodes, for comparison.
  const double twice = MedianMs(photos, rounds, [&](const std::string& photo) {
    const glx::ImageSize size = CImage::GetFileDimensions(photo);
    const auto [dw, dh] = Fit(size, 600, 400);
    const auto [tw, th] = Fit(size, 100, 100);
    CImage image;
    return image.Load(photo) &&
           image.SaveJpeg(display, dw, dh, {}, kNoRotation, 100, 0xC0C0C0, 0) && image.Load(photo) &&
           image.SaveJpeg(thumbnail, tw, th, {}, kNoRotation, 100, 0xC0C0C0, 0);
  });
  const glx::ImageSize first = CImage::GetFileDimensions(photos.front());
  std::printf("imaging: %zu photos (first %dx%d), %d rounds, median ms per image\n", photos.size(),
              first.width, first.height, rounds);
  std::printf("  full decode only                          %8.2f\n", decode);
  std::printf("  decode at the display copy's scale only   %8.2f   ratio to full decode %.2f\n", scaled,
              scaled / decode);
  std::printf("  thumbnail + display copy (one decode)     %8.2f   ratio to full decode %.2f\n", both,
              both / decode);
  std::printf("  thumbnail + display copy (two full loads) %8.2f   ratio to full decode %.2f\n", twice,
              twice / decode);
  fs::remove_all(scratch);
  return 0;
}
