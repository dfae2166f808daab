#pragma once
// A scratch folder per test that also serves as the runtime folder, so the
// temporary work folder lies inside it; message boxes are recorded.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/imaging/Image.h"
#include "platform/threads/MainThreadQueue.h"
#include "support/FileBytes.h"
#include "support/ScratchFolder.h"
#include "support/RecordingMessageHost.h"

namespace glx::test {

class ThumbnailTestFolder : public ::testing::Test {
 protected:
  ThumbnailTestFolder() {
    MainThreadQueue::SetMainThread();
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    if (old) oldRuntime_ = old;
    ::setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
  }
  ~ThumbnailTestFolder() override {
    if (oldRuntime_.empty())
      ::unsetenv("XDG_RUNTIME_DIR");
    else
      ::setenv("XDG_RUNTIME_DIR", oldRuntime_.c_str(), 1);
  }

  // The scratch folder with a trailing '/', as callers name image folders.
  std::string Folder() const { return root_ + "/"; }
  std::string Path(const std::string& name) const { return root_ + "/" + name; }
  std::string TempWorkFolder() const { return root_ + "/Glimmerax"; }

  static void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  static bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  }

  // A width x height picture whose bytes all start from seed.
  static CImage Picture(uint32_t width, uint32_t height, uint8_t seed) {
    std::vector<uint8_t> rgb(size_t{width} * height * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(seed + i * 7 + i / 5);
    CImage image;
    image.SetPixels(rgb.data(), width, height);
    return image;
  }

  test::ScratchFolder scratch_{"glx-thumbs"};
  const std::string root_ = scratch_.path();
  std::string oldRuntime_;
  RecordingMessageHost host_;
};

}  // namespace glx::test
