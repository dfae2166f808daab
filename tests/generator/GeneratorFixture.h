#pragma once
// A scratch exhibit for generator tests: an exhibit folder, a program
// folder and a settings folder of its own, the calling thread as the main
// thread, the program's message file and a recording message host.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "model/message/Message.h"
#include "model/project/tree/NodeData.h"
#include "model/project/Project.h"
#include "platform/threads/MainThreadQueue.h"
#include "platform/ProgramContext.h"
#include "support/FileBytes.h"
#include "support/ScratchFolder.h"
#include "support/RecordingMessageHost.h"

namespace glx::test {

class GeneratorFixture : public ::testing::Test {
 protected:
  GeneratorFixture() {
    MainThreadQueue::SetMainThread();
    CMessage::SetMessageFile(GLX_PROGRAM_DIR "/messages.cst");
    std::filesystem::create_directories(Exhibit());
    std::filesystem::create_directories(Program());
    ProgramContext::SetProgramFolder(Program());
    ProgramContext::SetSettingsFolder(Path("settings/"));
    project_.ExhibitFolder = Exhibit();
  }
  ~GeneratorFixture() override {
    ProgramContext::SetProgramFolder({});
    ProgramContext::SetSettingsFolder({});
  }

  std::string Exhibit() const { return root_ + "/exhibit"; }
  std::string Program() const { return root_ + "/program"; }
  std::string InExhibit(const std::string& relative) const { return Exhibit() + "/" + relative; }
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

  // An untitled project over the folder src/ below the test's folder, its
  // working copy in a private folder of the test's own: every image of the
  // folder, no recursion, the exhibit in Exhibit().
  void OpenSourceProject() {
    ::setenv("XDG_RUNTIME_DIR", Path("run").c_str(), 1);
    std::filesystem::create_directories(Path("run"));
    EXPECT_TRUE(project_.Open(""));
    project_.ExhibitFolder = Exhibit();
    project_.SourceFolder = Path("src");
    project_.ImageSource = ImageSourceKind::WholeFolder;
    project_.Recurse = false;
    NodeProject = &project_;
  }

  static std::string MakeFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  static bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
  }

  test::ScratchFolder scratch_{"glx-generator"};
  const std::string root_ = scratch_.path();
  CProject project_;
  RecordingMessageHost host_;
};

}  // namespace glx::test
