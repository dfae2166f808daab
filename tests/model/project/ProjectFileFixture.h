/*
 * Points the runtime and configuration folders of the code under test into one scratch root
 * through the XDG variables, and marks the calling thread as the main one before any project code
 * runs. The fake window makes itself the current project window for its lifetime, answers with
 * fields a test sets, and logs busy calls in order. Static helpers write raw bytes and build or
 * dump keyed data files by record id, so a test can check a saved file without a project.
 */
#pragma once
// A project-file test's world: private temporary and configuration folders,
// the program's message file, a recording message host, a fake main window
// with a tree, and a fake caption editor.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "model/kdf/Kdf.h"
#include "model/message/Message.h"
#include "model/project/tree/NodeTree.h"
#include "model/project/Project.h"
#include "model/project/ProjectWindow.h"
#include "model/project/text/RichTextEditor.h"
#include "model/richtext/RtToHtml.h"
#include "platform/threads/MainThreadQueue.h"
#include "support/FileBytes.h"
#include "support/ScratchFolder.h"
#include "support/RecordingMessageHost.h"

namespace glx::test {

// Registers itself as the current project window for its lifetime. Copying is deleted because a
// copy's destructor would clear that registration while the original still lives.
class FakeProjectWindow : public ProjectWindow {
 public:
  FakeProjectWindow() { SetProjectWindow(this); }
  ~FakeProjectWindow() override { SetProjectWindow(nullptr); }
  FakeProjectWindow(const FakeProjectWindow&) = delete;
  FakeProjectWindow& operator=(const FakeProjectWindow&) = delete;

  NodeTree* GetProjectTree() override { return &Tree; }
  std::string GetProjectsFolder() const override { return ProjectsFolder; }
  HeldKeys GetHeldKeys() const override { return Keys; }
  // Each busy period logs "begin:" plus the status text, then "end", so tests can compare the
  // whole sequence.
  void BeginBusy(std::string_view status) override { Events.push_back("begin:" + std::string(status)); }
  void EndBusy() override { Events.push_back("end"); }

  NodeTree Tree;
  std::string ProjectsFolder;
  HeldKeys Keys;
  std::vector<std::string> Events;
};

// Holds RTF; its plain text is what the converter reads from it.
class FakeEditor : public RichTextEditor {
 public:
  explicit FakeEditor(std::string rtf = {}) : Rtf(std::move(rtf)) {}
  // Derived from the held RTF on every call, so it follows the last LoadRtf or Clear.
  std::string GetPlainText() const override { return RtToHtml().GetPlainText(Rtf); }
  std::string SaveRtf() const override { return Rtf; }
  void LoadRtf(std::string_view rtf) override { Rtf = rtf; }
  void Clear() override { Rtf.clear(); }
  void SetParaFormat() override { ParaFormatSet = true; }

  std::string Rtf;
  bool ParaFormatSet = false;
};

class ProjectFileTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the fake window is already registered. Only run and
  // projects are created here; config is named but not made.
  ProjectFileTest() {
    MainThreadQueue::SetMainThread();
    std::filesystem::create_directories(root_ + "/run");
    std::filesystem::create_directories(root_ + "/projects");
    ::setenv("XDG_RUNTIME_DIR", (root_ + "/run").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    CMessage::SetMessageFile(std::string(GLX_PROGRAM_DIR) + "/messages.cst");
    window_.ProjectsFolder = root_ + "/projects";
  }

  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
  std::string WorkFolder() const { return root_ + "/run/Glimmerax"; }

  static void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  // Every record of a closed data file by id.
  static std::map<uint32_t, std::string> Records(const std::string& path) {
    CKdf file;
    // Ids come from GetNextId until it returns kNoMoreIds, and each record is read by its id.
    file.Open(path, 1, kOpenAlways, kKdfOwnerFlags);
    std::map<uint32_t, std::string> records;
    for (uint32_t id = file.GetNextId(); id != CKdf::kNoMoreIds; id = file.GetNextId())
      records[id] = file.ReadRecordId(id);
    return records;
  }

  // A data file with one record and the given header text.
  static void MakeDataFile(const std::string& path, const std::string& fileType,
                           uint32_t id = 3, const std::string& record = std::string("Old\0", 4)) {
    // The default record is "Old" with its terminating NUL, four bytes in all. It is spelt with an
    // explicit length because the char-pointer constructor would stop at the NUL.
    CKdf file;
    file.Open(path, 1, kOpenAlways, kKdfOwnerFlags);
    file.WriteRecordId(id, record);
    file.SetFileType(fileType);
    file.Close();
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const RecordedBox& box : host_.Boxes()) texts.push_back(box.text);
    return texts;
  }

  // Declared before root_ because members are built in declaration order and root_ copies its
  // path.
  test::ScratchFolder scratch_{"glx-projectfile"};
  const std::string root_ = scratch_.path();
  RecordingMessageHost host_;
  FakeProjectWindow window_;
};

}  // namespace glx::test
