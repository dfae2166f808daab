// Writes the small sample photos of examples/photos: painted landscapes,
// a few kilobytes each, the same bytes on every run. Run once when the
// samples change:
//   build/default/tools/glx_sample_photos examples/photos

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace {

// Channels are on the 0–255 scale held as doubles; they are clamped only when stored.
struct Rgb {
  double r, g, b;
};

// Linear blend from a at t = 0 to b at t = 1. For example, t = 0.5 between red 70 and 250 gives
// 160.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A sky fading from top to horizon, a sun, and rolling hills in front.
struct Scene {
  // A path relative to the output folder, which may include a subfolder. sunX and sunY are
  // fractions of the width and the height.
  const char* path;
  int width, height;
  Rgb skyTop, skyHorizon, sun, hills;
  double sunX, sunY, waves;
};

std::vector<uint8_t> Paint(const Scene& s) {
  std::vector<uint8_t> pixels(static_cast<size_t>(s.width) * s.height * 3);
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      const double u = double(x) / s.width, v = double(y) / s.height;
      Rgb c = Mix(s.skyTop, s.skyHorizon, v);
      // dy is scaled by height/width so that the sun is round in pixels. For 320×240 the vertical
      // offset counts 0.75 as much.
      const double dx = u - s.sunX, dy = (v - s.sunY) * s.height / s.width;
      // Gaussian falloff: at a distance of 0.05 the weight is exp(−1) ≈ 0.37, and ×1.5 this gives
      // a 0.55 blend toward the sun colour.
      const double sun = std::exp(-(dx * dx + dy * dy) * 400.0);
      c = Mix(c, s.sun, std::min(1.0, sun * 1.5));
      // The ridge lies near 62% of the height, moved by up to 12% by the two sines; waves sets how
      // many slow undulations cross the width.
      const double ridge = 0.62 + 0.08 * std::sin(u * s.waves * 6.283) + 0.04 * std::sin(u * 17.0);
      // Below the ridge the hill colour replaces the sky, darkening toward black by 1.5 × depth,
      // capped at 60%; 0.2 below the ridge gives 0.3.
      if (v > ridge) c = Mix(s.hills, {0, 0, 0}, std::min(0.6, (v - ridge) * 1.5));
      uint8_t* p = &pixels[(static_cast<size_t>(y) * s.width + x) * 3];
      p[0] = uint8_t(std::clamp(c.r, 0.0, 255.0));
      p[1] = uint8_t(std::clamp(c.g, 0.0, 255.0));
      p[2] = uint8_t(std::clamp(c.b, 0.0, 255.0));
    }
  }
  return pixels;
}

// libjpeg's standard error manager ends the process on a fatal error, so only a failed fopen or
// fclose comes back as false.
bool WriteJpeg(const std::string& path, const Scene& s, const std::vector<uint8_t>& pixels) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = s.width;
  info.image_height = s.height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so the colour space must be set before it is called.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 80, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg takes a non-const row pointer but does not write to its input rows.
    JSAMPROW row = const_cast<uint8_t*>(&pixels[static_cast<size_t>(info.next_scanline) * s.width * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // fclose flushes the buffered JPEG data, so its result reports whether the whole file was
  // written.
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: glx_sample_photos FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const Scene scenes[] = {
      {"Harbour at Dawn.jpg", 320, 240, {70, 90, 150}, {250, 180, 120}, {255, 240, 200}, {40, 60, 90}, 0.3, 0.55, 1.0},
      {"Red Barn.jpg", 320, 240, {90, 150, 230}, {200, 225, 250}, {255, 255, 230}, {150, 40, 30}, 0.75, 0.2, 2.0},
      {"Night Sky.jpg", 320, 240, {5, 10, 40}, {30, 40, 90}, {230, 230, 255}, {15, 20, 25}, 0.6, 0.25, 1.5},
      {"Autumn Leaves.JPG", 320, 240, {120, 170, 220}, {240, 210, 160}, {255, 250, 220}, {190, 110, 30}, 0.2, 0.3, 3.0},
      {"Garden Walk/Rose Bed.jpg", 320, 240, {110, 160, 230}, {220, 235, 250}, {255, 255, 240}, {60, 130, 50}, 0.5, 0.15, 2.5},
      {"Garden Walk/Old Gate.jpg", 240, 320, {100, 140, 200}, {230, 220, 200}, {255, 245, 210}, {90, 80, 60}, 0.4, 0.3, 1.2},
  };
  for (const Scene& scene : scenes) {
    const std::filesystem::path path = folder / scene.path;
    // Creates "Garden Walk" for the nested scenes; for the others it creates the output folder if
    // it is missing. The loop stops at the first failure, and files already written are kept.
    std::filesystem::create_directories(path.parent_path());
    if (!WriteJpeg(path.string(), scene, Paint(scene))) {
      std::fprintf(stderr, "glx_sample_photos: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
