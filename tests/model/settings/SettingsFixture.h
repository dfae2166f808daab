/*
 * SettingsFixture points HOME at the scratch folder and writes a user-dirs file there, so the
 * Docs, Pics and Tunes defaults CConfig derives fall inside the scratch tree. Path and
 * SettingsPath build absolute names under that root, and Write creates parent folders before
 * truncating the file. Each environment variable it changes is remembered with its old value or
 * its absence, and the destructor puts these back along with both ProgramContext folders and the
 * virtual screen size.
 */
#pragma once
// A scratch home per test: user folders, a settings folder that does not
// exist yet, the calling thread as the main thread and a recording message
// host. Program-wide state is put back afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/settings/WinPos.h"
#include "platform/threads/MainThreadQueue.h"
#include "platform/ProgramContext.h"
#include "support/FileBytes.h"
#include "support/ScratchFolder.h"
#include "support/RecordingMessageHost.h"

namespace glx::test {

class SettingsFixture : public ::testing::Test {
 protected:
  SettingsFixture()
      : old_settings_(ProgramContext::SettingsFolder()), old_program_(ProgramContext::ProgramFolder()) {
    MainThreadQueue::SetMainThread();
    SaveEnv("HOME", root_ + "/home");
    // Unset, so the user-dirs file is looked up under the scratch HOME's .config, where XDG falls
    // back when this variable is absent.
    SaveEnv("XDG_CONFIG_HOME", "");
    Write("home/.config/user-dirs.dirs",
          "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_PICTURES_DIR=\"$HOME/Pics\"\n"
          "XDG_MUSIC_DIR=\"$HOME/Tunes\"\n");
    ProgramContext::SetSettingsFolder(Path("home/.config/Glimmerax/"));
    ProgramContext::SetProgramFolder(Path("program/"));
  }
  ~SettingsFixture() override {
    ProgramContext::SetSettingsFolder(old_settings_);
    ProgramContext::SetProgramFolder(old_program_);
    SetVirtualScreenSize({0, 0});
    for (auto& [name, value] : old_env_) {
      if (value.has_value())
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
  std::string SettingsPath() const { return Path("home/.config/Glimmerax/Glimmerax.cfg"); }

  void Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(Path(relative)).parent_path());
    std::ofstream(Path(relative), std::ios::binary | std::ios::trunc) << bytes;
  }

  // Declaration order matters: root_ is initialised from scratch_, so scratch_ must come first.
  test::ScratchFolder scratch_{"glx-settings"};
  const std::string root_ = scratch_.path();
  RecordingMessageHost host_;

 private:
  void SaveEnv(const std::string& name, const std::string& value) {
    const char* old = getenv(name.c_str());
    old_env_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    // An empty value means unset, which is how XDG_CONFIG_HOME is cleared.
    if (value.empty())
      unsetenv(name.c_str());
    else
      setenv(name.c_str(), value.c_str(), 1);
  }

  std::string old_settings_;
  std::string old_program_;
  std::vector<std::pair<std::string, std::optional<std::string>>> old_env_;
};

}  // namespace glx::test
