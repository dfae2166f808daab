#pragma once
// A scratch folder per test holding an exhibit folder, a folder outside it
// and the settings folder; the calling thread is the main thread and boxes
// are recorded. Program-wide state is put back afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/project/Project.h"
#include "platform/MainThreadQueue.h"
#include "platform/ProgramContext.h"
#include "support/RecordingMessageHost.h"

namespace glx::test {

class GeneratorFixture : public ::testing::Test {
 protected:
  GeneratorFixture() : old_settings_(ProgramContext::SettingsFolder()) {
    MainThreadQueue::SetMainThread();
    std::string pattern = std::filesystem::temp_directory_path() / "glx-generator-XXXXXX";
    root_ = mkdtemp(pattern.data());
    ProgramContext::SetSettingsFolder(Path("settings/"));
    std::filesystem::create_directories(Exhibit(""));
    project_.ExhibitFolder = Path("exhibit");
  }
  ~GeneratorFixture() override {
    ProgramContext::SetSettingsFolder(old_settings_);
    // Give folders made read-only by a test their rights back first.
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root_, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error))
      if (it->is_directory() && !it->is_symlink()) chmod(it->path().c_str(), 0700);
    std::filesystem::remove_all(root_, error);
  }

  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
  std::string Exhibit(const std::string& relative) const { return Path("exhibit/" + relative); }

  static void WriteFile(const std::string& path, const std::string& bytes = "x") {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
  }

  std::string root_;
  CProject project_;
  RecordingMessageHost host_;

 private:
  std::string old_settings_;
};

}  // namespace glx::test
