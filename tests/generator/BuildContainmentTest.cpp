// Builds into an exhibit folder where someone planted symbolic links: at
// the name of every file a build writes, and in place of every folder it
// writes into. Nothing outside the exhibit folder may change.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ForgetExhibitKinds.h"
#include "GeneratorFixture.h"
#include "RecordingProgressView.h"
#include "generator/engine/BuildDriver.h"
#include "generator/engine/EngineRegistry.h"
#include "generator/engine/WriteFailure.h"
#include "model/project/ProjectFileFixture.h"
#include "model/project/tree/NodeTree.h"
#include "model/project/tree/ProjectTree.h"
#include "platform/io/SystemError.h"
#include "support/FileBytes.h"
#include "support/KilledChild.h"
#include "support/TestPictures.h"

namespace glx {
namespace {

namespace fs = std::filesystem;

using Runner = test::RecordingRunner;

struct Outputs {
  std::vector<std::string> files;    // relative to the exhibit folder
  std::vector<std::string> folders;  // likewise, parents before children
};

// Every kind of file a build writes: pages, style sheets, display images,
// thumbnails, copied and converted originals, the counter script, a
// background, the slide show's audio and the disc files. Leaf folders A
// (a JPEG) and B (a PNG) below the root, whose own image only the slide
// show shows.
class BuildContainmentTest : public test::GeneratorFixture {
 protected:
  BuildContainmentTest() {
    fs::create_directories(Path("src/A"));
    fs::create_directories(Path("src/B"));
    EXPECT_TRUE(test::WriteTestPicture(Path("src/A/a.jpg"), 40, 30, false));
    EXPECT_TRUE(test::WriteTestPicture(Path("src/B/b.png"), 40, 30, true));
    EXPECT_TRUE(test::WriteTestPicture(Path("src/top.jpg"), 40, 30, false));
    EXPECT_TRUE(test::WriteTestPicture(Path("bg.jpg"), 8, 8, false));
    MakeFile(Path("tune.mp3"), "tune");
    MakeFile(Program() + "/_g~counter.pl", "counter");
    MakeFile(Program() + "/Discstart.exe", "launcher");
    fs::create_directories(Path("outside"));
    OpenSourceProject();
    project_.LinkOriginalImage = true;
    project_.IncludeNonJpegCopy = true;
    project_.ShowHitCount = true;
    project_.HitCountText = "Visits: %s";
    project_.GenerateDiscFiles = true;
    project_.ExhibitBackground.SetImageFile(Path("bg.jpg"));
    project_.SlideAudioFile = Path("tune.mp3");
    RegisterExhibitKinds();
  }
  ~BuildContainmentTest() override {
    project_.Close();
    test::ForgetExhibitKinds();
    NodeProject = nullptr;
  }

  // What lies below a folder: each entry's relative path with its content,
  // "dir" or where a link points.
  static std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
      const std::string relative = fs::relative(entry.path(), folder).string();
      if (entry.is_symlink())
        entries[relative] = "-> " + fs::read_symlink(entry.path()).string();
      else if (entry.is_directory())
        entries[relative] = "dir";
      else
        entries[relative] = test::ReadFileBytes(entry.path().string());
    }
    return entries;
  }

  BuildResult Build() {
    BuildProjectTree(window.Tree, project_, &project_);
    TBuildDriver driver(project_, window.Tree, runner);
    const BuildResult result = driver.BuildAll();
    failure = result == BuildResult::kFailed ? FailureText(driver.Failure()) : std::string();
    return result;
  }

  void ClearExhibit() {
    fs::remove_all(Exhibit());
    fs::create_directories(Exhibit());
  }

  // What a build into an empty exhibit folder writes.
  Outputs CleanBuildOutputs() {
    ClearExhibit();
    EXPECT_EQ(Build(), BuildResult::kBuilt);
    Outputs outputs;
    for (const auto& [path, content] : Snapshot(Exhibit()))
      (content == "dir" ? outputs.folders : outputs.files).push_back(path);
    return outputs;
  }

  // A file outside the exhibit folder with a content of its own.
  std::string Victim(const std::string& name) {
    return MakeFile(Path("outside/" + name), "victim " + name);
  }

  test::FakeProjectWindow window;
  Runner runner;
  std::string failure;
};

struct Kind {
  const char* name;
  ExhibitKind type;
  bool recurse;
};
// A slide show builds without Recurse: a folder index holds no slide show.
const Kind kKinds[] = {
    {"navigation bar", ExhibitKind::NavBarLeft, true},
    {"contact sheet", ExhibitKind::ContactSheet, true},
    {"slide show", ExhibitKind::SlideShow, false},
};

TEST_F(BuildContainmentTest, ALinkAtAnyOutputNameIsReplacedAndWhatItPointsToIsKept) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    project_.ExhibitType = kind.type;
    project_.Recurse = kind.recurse;
    const Outputs outputs = CleanBuildOutputs();
    ASSERT_GE(outputs.files.size(), kind.recurse ? 20u : 10u);
    ClearExhibit();
    for (const std::string& folder : outputs.folders) fs::create_directories(InExhibit(folder));
    for (size_t i = 0; i < outputs.files.size(); ++i)
      fs::create_symlink(Victim(std::string(kind.name) + " " + std::to_string(i)), InExhibit(outputs.files[i]));
    // One dangling link, which must not make a file appear where it points.
    fs::remove(InExhibit(outputs.files.front()));
    fs::create_symlink(Path("outside/nothing here"), InExhibit(outputs.files.front()));
    const auto outside = Snapshot(Path("outside"));

    ASSERT_EQ(Build(), BuildResult::kBuilt) << failure;
    EXPECT_EQ(Snapshot(Path("outside")), outside);
    for (const std::string& file : outputs.files) {
      struct stat info {};
      ASSERT_EQ(lstat(InExhibit(file).c_str(), &info), 0) << file;
      EXPECT_TRUE(S_ISREG(info.st_mode)) << file;
    }
  }
}

// A folder the build writes into that is a link fails the build, naming it,
// and nothing is written, made or deleted where it points: a leaf folder
// (whose engine is nested in the index's), the originals folder (which a
// build creates and deletes in) and the hit-counter folder.
TEST_F(BuildContainmentTest, AFolderThatIsALinkIsNeverEntered) {
  const struct {
    Kind kind;
    const char* folder;
  } cases[] = {
      {kKinds[0], "a"},
      {kKinds[0], "g~original_images"},
      {kKinds[1], "b"},
      {kKinds[2], "g~hit_count"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind.name) + " " + c.folder);
    project_.ExhibitType = c.kind.type;
    project_.Recurse = c.kind.recurse;
    CleanBuildOutputs();
    const std::string elsewhere = Path("outside/" + std::string(c.kind.name) + " " + c.folder);
    fs::rename(InExhibit(c.folder), elsewhere);
    fs::create_symlink(elsewhere, InExhibit(c.folder));
    const auto outside = Snapshot(Path("outside"));

    ASSERT_EQ(Build(), BuildResult::kFailed);
    EXPECT_TRUE(failure.starts_with(InExhibit(c.folder)) && failure.ends_with(FormatSystemError(ELOOP)))
        << failure;
    EXPECT_EQ(Snapshot(Path("outside")), outside);
  }
}

// A build killed while it replaced a file leaves the new file under a
// hidden temporary name; the next build removes every such file a process
// of ours that is gone left in the folders it writes, and nothing else: a
// look-alike name (the user's own file in the older form without our mark
// too), or the file of a writer still running, stays.
TEST_F(BuildContainmentTest, ABuildRemovesTheTemporariesOfAKilledBuild) {
  project_.ExhibitType = ExhibitKind::NavBarLeft;
  project_.Recurse = true;
  const Outputs outputs = CleanBuildOutputs();
  const pid_t killed = test::GonePid();
  ASSERT_GT(killed, 0);
  const std::string gone = ".gip~p31.jpg.glx-" + std::to_string(killed) + "-60-641580.tmp";
  const std::vector<std::string> kept = {".gip~p31.jpg.glx-1-60-641580.tmp", "gip~p31.jpg.tmp",
                                         ".notes.glx-" + std::to_string(killed) + "-60.tmp",
                                         ".notes." + std::to_string(killed) + "-60-641580.tmp"};
  std::vector<std::string> folders = outputs.folders;
  folders.push_back("");
  for (const std::string& folder : folders) {
    for (const std::string& name : kept) MakeFile(InExhibit((fs::path(folder) / name).string()), "kept");
    MakeFile(InExhibit((fs::path(folder) / gone).string()), "half a picture");
  }

  ASSERT_EQ(Build(), BuildResult::kBuilt) << failure;

  for (const std::string& folder : folders) {
    EXPECT_FALSE(fs::exists(InExhibit((fs::path(folder) / gone).string()))) << "in \"" << folder << "\"";
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(InExhibit((fs::path(folder) / name).string()))) << folder;
  }
}

}  // namespace
}  // namespace glx
