// Whole builds of a folder of JPEG photos with glimmerax-build, as Build All
// runs them, against the decoder's limit measured in the same run: every
// core decoding the same files at 1/4 DCT scale, which is about what a build
// must decode for its display images and thumbnails. Prints the build's wall
// time, the limit, their ratio and images per second for 1, 2, 4 and all
// workers (--jobs).
//
//   build_bench [folder of JPEG photos] [rounds]
// Without a folder it generates, in a temporary folder, 100 camera-size
// (12-megapixel) photos and 2000 small ones, and measures each set.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <future>
#include <random>
#include <string>
#include <vector>

#include "model/imaging/Image.h"
#include "platform/WorkerPool.h"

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

// count photos of width x height into folder, made on every core.
void GeneratePhotos(const fs::path& folder, size_t count, uint32_t width, uint32_t height) {
  fs::create_directories(folder);
  glx::WorkerPool pool(0);
  std::vector<std::future<void>> done;
  for (size_t i = 0; i < count; ++i) {
    const std::string path = (folder / ("photo " + std::to_string(i) + ".jpg")).string();
    done.push_back(pool.Post([=] { GeneratePhoto(path, width, height, unsigned(i)); }));
  }
  for (auto& photo : done) photo.get();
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

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds of one build into a fresh exhibit folder; jobs 0: the default.
double TimeBuild(const std::string& photos, const fs::path& exhibit, unsigned jobs) {
  fs::remove_all(exhibit);
  fs::create_directories(exhibit);
  std::vector<std::string> args = {"--source", photos, "--exhibit", exhibit.string(), "--set", "ExhibitType=1"};
  if (jobs != 0) args.insert(args.end(), {"--jobs", std::to_string(jobs)});
  const auto start = std::chrono::steady_clock::now();
  if (!RunBuild(args)) std::fprintf(stderr, "glimmerax-build failed on %s\n", photos.c_str());
  return Seconds(start);
}

// Seconds for every core to decode each file once at 1/4 DCT scale.
double TimeDecoderLimit(const std::vector<std::string>& files) {
  const auto start = std::chrono::steady_clock::now();
  glx::WorkerPool pool(0);
  std::vector<std::future<void>> done;
  for (const std::string& file : files) {
    done.push_back(pool.Post([&file] {
      const glx::ImageSize size = glx::CImage::GetFileDimensions(file);
      glx::CImage picture;
      picture.LoadForOutput(file, {}, uint32_t(size.width) / 4, uint32_t(size.height) / 4);
    }));
  }
  for (auto& decode : done) decode.get();
  return Seconds(start);
}

double Best(std::vector<double> v) { return *std::min_element(v.begin(), v.end()); }

void Measure(const std::string& photos, const fs::path& exhibit, int rounds) {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(photos)) {
    if (glx::CImage::GuessFileType(entry.path().string()) == glx::kTypeJpeg) files.push_back(entry.path().string());
  }
  if (files.empty()) {
    std::fprintf(stderr, "no JPEG photos in %s\n", photos.c_str());
    return;
  }
  const double images = double(files.size());
  std::vector<double> builds, limits;
  for (int r = 0; r < rounds; ++r) {
    limits.push_back(TimeDecoderLimit(files));
    builds.push_back(TimeBuild(photos, exhibit, 0));
  }
  const double build = Best(builds), limit = Best(limits);
  std::printf("%s: %zu photos, best of %d\n", photos.c_str(), files.size(), rounds);
  std::printf("  whole build (default workers) %8.3f s   %8.1f images/s\n", build, images / build);
  std::printf("  decoder limit (all cores, 1/4) %7.3f s   %8.1f images/s\n", limit, images / limit);
  std::printf("  build / limit                 %8.2f\n", build / limit);
  const unsigned cores = glx::WorkerPool::CoreCount();
  std::vector<unsigned> counts;
  for (unsigned jobs : {1u, 2u, 4u, cores})
    if (jobs <= cores && std::find(counts.begin(), counts.end(), jobs) == counts.end()) counts.push_back(jobs);
  double one = 0;
  for (unsigned jobs : counts) {
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) times.push_back(TimeBuild(photos, exhibit, jobs));
    const double seconds = Best(times);
    if (jobs == 1) one = seconds;
    std::printf("  --jobs %-3u %8.3f s   %8.1f images/s   %5.2f x one worker\n", jobs, seconds,
                images / seconds, one / seconds);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path scratch = fs::temp_directory_path() / ("glx-build-bench-" + std::to_string(getpid()));
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  std::printf("%u cores\n", glx::WorkerPool::CoreCount());
  if (argc > 1) {
    Measure(argv[1], scratch / "exhibit", rounds);
  } else {
    GeneratePhotos(scratch / "camera", 100, 4000, 3000);
    Measure((scratch / "camera").string(), scratch / "exhibit", rounds);
    GeneratePhotos(scratch / "small", 2000, 320, 240);
    Measure((scratch / "small").string(), scratch / "exhibit", rounds);
  }
  fs::remove_all(scratch);
  return 0;
}
