// A whole navigation-bar build of a folder of JPEG photos with
// glimmerax-build, as Build All runs it: prints images per second and the
// share of the time the image maker takes (a full build against one that
// writes the pages only).
//
//   build_bench [folder of JPEG photos] [rounds]
// Without a folder it generates 24 photo-like 6-megapixel JPEGs.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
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

extern char** environ;

namespace {

// Light falling off from a sun, and sensor-like noise.
void GeneratePhoto(const std::string& path, uint32_t width, uint32_t height, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0.0, 4.0);
  std::vector<uint8_t> rgb(size_t{width} * height * 3);
  const double cx = width * (0.2 + 0.1 * (seed % 7)), cy = height * 0.4;
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const double d = std::hypot(x - cx, y - cy) / width;
      const double base[3] = {220 - 160 * d, 140 + 50 * std::sin(y * 0.004 + seed), 80 + 120 * d};
      for (int c = 0; c < 3; ++c) {
        rgb[(size_t{y} * width + x) * 3 + c] = uint8_t(std::clamp(base[c] + noise(random), 0.0, 255.0));
      }
    }
  }
  glx::CImage image;
  image.SetPixels(rgb.data(), width, height);
  image.SaveJpeg(path, width, height, {}, 0x7FFFFFFF, 90, 0, 0);
}

// Runs glimmerax-build with args, its output discarded; true when it built.
bool RunBuild(std::vector<std::string> args) {
  args.insert(args.begin(), GLX_BUILD_TOOL);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return error == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Seconds of one build into a fresh exhibit folder.
double TimeBuild(const std::string& photos, const fs::path& exhibit, bool htmlOnly) {
  if (!htmlOnly) fs::remove_all(exhibit);
  fs::create_directories(exhibit);
  std::vector<std::string> args = {"--source", photos, "--exhibit", exhibit.string(), "--set", "ExhibitType=1"};
  if (htmlOnly) args.push_back("--html-only");
  const auto start = std::chrono::steady_clock::now();
  if (!RunBuild(args)) std::fprintf(stderr, "glimmerax-build failed on %s\n", photos.c_str());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path scratch = fs::temp_directory_path() / ("glx-build-bench-" + std::to_string(getpid()));
  fs::create_directories(scratch / "photos");
  std::string photos = argc > 1 ? argv[1] : (scratch / "photos").string();
  if (argc <= 1) {
    for (unsigned i = 0; i < 24; ++i) {
      GeneratePhoto((scratch / "photos" / ("photo " + std::to_string(i) + ".jpg")).string(), 3000, 2000, i);
    }
  }
  size_t images = 0;
  for (const auto& entry : fs::directory_iterator(photos)) {
    if (glx::CImage::GuessFileType(entry.path().string()) == glx::kTypeJpeg) ++images;
  }
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  if (images == 0) {
    std::fprintf(stderr, "no JPEG photos in %s\n", photos.c_str());
    return 1;
  }
  std::vector<double> full, pagesOnly;
  for (int r = 0; r < rounds; ++r) {
    full.push_back(TimeBuild(photos, scratch / "exhibit", false));
    pagesOnly.push_back(TimeBuild(photos, scratch / "exhibit", true));
  }
  const double whole = Median(full), pages = Median(pagesOnly);
  std::printf("navigation-bar build: %zu photos, %d rounds, median of each\n", images, rounds);
  std::printf("  whole build            %8.3f s   %8.2f images/s\n", whole, images / whole);
  std::printf("  pages only             %8.3f s\n", pages);
  std::printf("  image maker's share    %8.1f %%\n", 100.0 * std::max(0.0, whole - pages) / whole);
  fs::remove_all(scratch);
  return 0;
}
