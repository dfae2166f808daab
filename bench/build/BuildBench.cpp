// Whole builds of a folder of JPEG photos with glimmerax-build, as Build All
// runs them, against a floor measured in the same run: every core doing,
// per photo, the image work no build can avoid: one decode at the DCT scale
// the build picks, an area shrink to each of the two outputs, two JPEG
// encodes at quality 100 and one plain write per file. Rounds are paired
// (floor, then build) and the medians are printed with ours/floor.
//
// HTML Only is then timed over the exhibit a full build left, every picture
// in place: it writes the pages and reads no photo.
//
// Every build's exhibit is compared byte for byte (the pages' build time
// aside) with a one-worker build of the same photos made first; the output sizes the floor makes are those
// that build wrote. Shadows are off (--set ImageShadow=0 ThumbnailShadow=0):
// the floor has no shadow to paint.
//
//   build_bench [folder of JPEG photos] [rounds]
// Without a folder it generates, in a temporary folder, three sets and
// measures each: photo-like pictures of mixed camera sizes with camera data
// before the frame, 100 camera-size (12-megapixel) photos and 2000 small
// (320 x 240) ones. The machine should be quiet: run it under nice on a
// shared one and read the medians.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "BuildTool.h"
#include "model/imaging/Image.h"
#include "model/imaging/files/FileBytes.h"
#include "model/imaging/jpeg/JpegReader.h"
#include "model/imaging/jpeg/JpegWriter.h"
#include "model/imaging/pixels/Resample.h"
#include "platform/AsciiCase.h"
#include "platform/io/DescriptorIo.h"
#include "platform/io/FileDescriptor.h"
#include "platform/io/SystemMemory.h"
#include "platform/threads/WorkerPool.h"

namespace fs = std::filesystem;
using glx::bench::RunBuildTool;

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

// Camera data as a camera writes it: an application segment of bytes
// before the frame header, so a header read must go past its first bytes.
void AddCameraData(const std::string& path, size_t bytes) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> jpeg{std::istreambuf_iterator<char>(in), {}};
  in.close();
  std::vector<char> segment(bytes, 'e');
  segment[0] = char(0xFF), segment[1] = char(0xE1);
  segment[2] = char((bytes - 2) >> 8), segment[3] = char(bytes - 2);
  jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
  std::ofstream(path, std::ios::binary).write(jpeg.data(), std::streamsize(jpeg.size()));
}

struct PhotoSet {
  size_t count;
  std::vector<std::pair<uint32_t, uint32_t>> sizes;  // taken in turn
  size_t cameraData;                                  // bytes; 0: none
};

// count photos into folder, made on every core.
void GeneratePhotos(const fs::path& folder, const PhotoSet& set) {
  fs::create_directories(folder);
  glx::WorkerPool pool(0);
  std::vector<std::future<void>> done;
  for (size_t i = 0; i < set.count; ++i) {
    const std::string path = (folder / ("photo " + std::to_string(i) + ".jpg")).string();
    const auto [width, height] = set.sizes[i % set.sizes.size()];
    done.push_back(pool.Post([=] {
      GeneratePhoto(path, width, height, unsigned(i));
      if (set.cameraData != 0) AddCameraData(path, set.cameraData);
    }));
  }
  for (auto& photo : done) photo.get();
}

// Runs glimmerax-build with args, its output discarded; true when it built.
bool RunBuild(std::vector<std::string> args) { return RunBuildTool(std::move(args), false).status == 0; }

// Processor seconds, user and system, of this process or of its ended
// children.
double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds of one build into a fresh exhibit folder; jobs 0: the default.
double TimeBuild(const std::string& photos, const fs::path& exhibit, unsigned jobs) {
  fs::remove_all(exhibit);
  fs::create_directories(exhibit);
  std::vector<std::string> args = {"--source", photos, "--exhibit", exhibit.string(),
                                   "--set", "ExhibitType=1", "--set", "ImageShadow=0",
                                   "--set", "ThumbnailShadow=0"};
  if (jobs != 0) args.insert(args.end(), {"--jobs", std::to_string(jobs)});
  const auto start = std::chrono::steady_clock::now();
  if (!RunBuild(args)) std::fprintf(stderr, "glimmerax-build failed on %s\n", photos.c_str());
  return Seconds(start);
}

// Seconds of an HTML Only build over exhibit, as a full build left it.
double TimeHtmlOnly(const std::string& photos, const fs::path& exhibit) {
  const std::vector<std::string> args = {"--source", photos, "--exhibit", exhibit.string(),
                                         "--set", "ExhibitType=1", "--set", "ImageShadow=0",
                                         "--set", "ThumbnailShadow=0", "--html-only"};
  const auto start = std::chrono::steady_clock::now();
  if (!RunBuild(args)) std::fprintf(stderr, "glimmerax-build --html-only failed on %s\n", photos.c_str());
  return Seconds(start);
}

// One photo's work for the floor: its source and the two sizes the build
// wrote for it.
struct FloorJob {
  std::string source;
  glx::ImageSize display, thumbnail;
  std::string displayOut, thumbnailOut;
};

// Encodes into memory and writes the file in one go.
void EncodeAndWrite(const glx::Picture& picture, const std::string& path) {
  std::vector<uint8_t> encoded;
  if (!glx::WriteJpeg(encoded, picture, 100)) return;
  const glx::FileDescriptor out(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (out.valid()) glx::WriteFully(out.get(), encoded.data(), encoded.size());
}

void FloorWork(const FloorJob& job) {
  glx::FileBytes file;
  glx::ImageHeader header;
  if (!file.Open(job.source) || !glx::ReadJpegHeader(file.Bytes(), header)) return;
  const uint32_t needWidth = uint32_t(std::max(job.display.width, job.thumbnail.width));
  const uint32_t needHeight = uint32_t(std::max(job.display.height, job.thumbnail.height));
  glx::Picture decoded;
  const unsigned eighths = glx::JpegScaleFor(header.width, header.height, needWidth, needHeight);
  if (!glx::ReadJpeg(file.Bytes(), decoded, glx::JpegOutput::kRgb, eighths)) return;
  for (const auto& [size, path] : {std::pair{job.display, job.displayOut}, std::pair{job.thumbnail, job.thumbnailOut}}) {
    glx::Picture output;
    if (!glx::ShrinkPicture(decoded, output, uint32_t(size.width), uint32_t(size.height))) output = decoded;
    EncodeAndWrite(output, path);
  }
}

double TimeFloor(const std::vector<FloorJob>& jobs, const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The allocator kept as the build keeps it, so that neither pays for
  // handing memory back and faulting it in again.
  glx::KeepFreedBlocks();
  const auto start = std::chrono::steady_clock::now();
  glx::WorkerPool pool(0);
  std::vector<std::future<void>> done;
  for (const FloorJob& job : jobs) done.push_back(pool.Post([&job] { FloorWork(job); }));
  for (auto& work : done) work.get();
  return Seconds(start);
}

// The written file of the exhibit whose name is prefix + stem + ".jpg",
// letter case aside.
std::map<std::string, fs::path> OutputsByName(const fs::path& exhibit) {
  std::map<std::string, fs::path> outputs;
  for (const auto& entry : fs::recursive_directory_iterator(exhibit))
    if (entry.is_regular_file()) outputs[glx::LowerAtoZ(entry.path().filename().string())] = entry.path();
  return outputs;
}

std::vector<FloorJob> FloorJobs(const std::vector<std::string>& files, const fs::path& reference,
                                const fs::path& floor) {
  const std::map<std::string, fs::path> outputs = OutputsByName(reference);
  std::vector<FloorJob> jobs;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string stem = glx::LowerAtoZ(fs::path(files[i]).stem().string());
    const auto display = outputs.find("gip~" + stem + ".jpg");
    const auto thumbnail = outputs.find("gtn~" + stem + ".jpg");
    if (display == outputs.end() || thumbnail == outputs.end()) continue;
    jobs.push_back({files[i], glx::CImage::GetFileDimensions(display->second.string()),
                    glx::CImage::GetFileDimensions(thumbnail->second.string()),
                    (floor / (std::to_string(i) + "d.jpg")).string(),
                    (floor / (std::to_string(i) + "t.jpg")).string()});
  }
  return jobs;
}

// A file's bytes, a page's build time left out: pages name the moment
// they were written.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  const size_t stamp = bytes.find("<META NAME=\"DATETIME\"");
  if (stamp != std::string::npos) bytes.erase(stamp, bytes.find('>', stamp) - stamp);
  return bytes;
}

// Every file of a and of b, by relative path, with the same bytes.
bool SameTree(const fs::path& a, const fs::path& b) {
  std::map<fs::path, fs::path> left, right;
  for (const auto& entry : fs::recursive_directory_iterator(a))
    if (entry.is_regular_file()) left[fs::relative(entry.path(), a)] = entry.path();
  for (const auto& entry : fs::recursive_directory_iterator(b))
    if (entry.is_regular_file()) right[fs::relative(entry.path(), b)] = entry.path();
  if (left.size() != right.size()) return false;
  for (const auto& [name, path] : left) {
    const auto other = right.find(name);
    if (other == right.end() || Contents(path) != Contents(other->second)) return false;
  }
  return true;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Measure(const std::string& name, const std::string& photos, const fs::path& scratch, int rounds) {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(photos)) {
    if (glx::CImage::GuessFileType(entry.path().string()) == glx::kTypeJpeg) files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  const fs::path reference = scratch / "reference", exhibit = scratch / "exhibit", floor = scratch / "floor";
  const double one = TimeBuild(photos, reference, 1);
  const std::vector<FloorJob> jobs = FloorJobs(files, reference, floor);
  if (jobs.empty()) {
    std::fprintf(stderr, "no JPEG photos built from %s\n", photos.c_str());
    return;
  }
  std::vector<double> builds, floors, ratios, buildCpu, floorCpu;
  bool identical = true;
  for (int r = 0; r < rounds; ++r) {
    const double self = CpuSeconds(RUSAGE_SELF);
    floors.push_back(TimeFloor(jobs, floor));
    floorCpu.push_back(CpuSeconds(RUSAGE_SELF) - self);
    const double children = CpuSeconds(RUSAGE_CHILDREN);
    builds.push_back(TimeBuild(photos, exhibit, 0));
    buildCpu.push_back(CpuSeconds(RUSAGE_CHILDREN) - children);
    ratios.push_back(builds.back() / floors.back());
    identical = identical && SameTree(reference, exhibit);
  }
  std::vector<double> htmlOnly, htmlOnlyCpu;
  for (int r = 0; r < rounds; ++r) {
    const double children = CpuSeconds(RUSAGE_CHILDREN);
    htmlOnly.push_back(TimeHtmlOnly(photos, exhibit));
    htmlOnlyCpu.push_back(CpuSeconds(RUSAGE_CHILDREN) - children);
  }
  const double images = double(jobs.size());
  const double build = Median(builds), limit = Median(floors);
  std::printf("%s: %zu photos (%s), median of %d paired rounds\n", name.c_str(), jobs.size(),
              photos.c_str(), rounds);
  std::printf("  ours  (default workers) %8.3f s  %8.1f images/s  %6.2f processor s\n", build,
              images / build, Median(buildCpu));
  std::printf("  floor (every core)      %8.3f s  %8.1f images/s  %6.2f processor s\n", limit,
              images / limit, Median(floorCpu));
  std::printf("  ours / floor            %8.2f   (range %.2f to %.2f)\n", Median(ratios),
              *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()));
  std::printf("  one worker              %8.3f s   output %s the one-worker build's\n", one,
              identical ? "byte-identical to" : "DIFFERS from");
  std::printf("  HTML Only over it       %8.3f s  %8.1f images/s  %6.2f processor s\n", Median(htmlOnly),
              images / Median(htmlOnly), Median(htmlOnlyCpu));
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path scratch = fs::temp_directory_path() / ("glx-build-bench-" + std::to_string(getpid()));
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  std::printf("%u cores\n", glx::WorkerPool::CoreCount());
  if (argc > 1) {
    Measure("photos", argv[1], scratch, rounds);
  } else {
    const std::vector<std::pair<std::string, PhotoSet>> sets = {
        {"photo-like, mixed camera sizes with camera data",
         {120, {{4000, 3000}, {3264, 2448}, {2048, 1536}, {4608, 3456}, {1600, 1200}}, 30000}},
        {"camera size (12 megapixels)", {100, {{4000, 3000}}, 0}},
        {"small (320 x 240)", {2000, {{320, 240}}, 0}},
    };
    for (const auto& [name, set] : sets) {
      const fs::path photos = scratch / "photos";
      GeneratePhotos(photos, set);
      Measure(name, photos.string(), scratch, rounds);
      fs::remove_all(scratch);
    }
  }
  fs::remove_all(scratch);
  return 0;
}
