#pragma once
// A scratch folder per test, with the calling thread as the main thread and
// a recording message host, so boxes can be checked and never block.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/threads/MainThreadQueue.h"
#include "support/FileBytes.h"
#include "support/ScratchFolder.h"
#include "support/RecordingMessageHost.h"

namespace glx::test {

class SystemFixture : public ::testing::Test {
 protected:
  SystemFixture() {
    MainThreadQueue::SetMainThread();
  }

  // root + "/" + relative.
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

  std::string MakeFile(const std::string& relative, const std::string& content = "x") const {
    std::string path = Path(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << content;
    return path;
  }

  std::string MakeFolder(const std::string& relative) const {
    std::string path = Path(relative);
    std::filesystem::create_directories(path);
    return path;
  }

  static bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
  }

  test::ScratchFolder scratch_{"glx-system"};
  const std::string root_ = scratch_.path();
  RecordingMessageHost host_;
};

// Sets an environment variable for one scope and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value.empty())
      unsetenv(name);
    else
      setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

}  // namespace glx::test
