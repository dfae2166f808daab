/*
 * Tests TBuildDriver, which checks a project before a build, counts its items, makes an engine
 * through EngineRegistry and hands it to an IBuildRunner. A fake engine registered for NavBarLeft
 * writes one page and runs an optional callback, and a runner records what reaches a progress
 * view. Through these the tests check the counts and flags the driver leaves in the project, the
 * purge setting, the message box for each refused build, and how a thrown exception becomes a
 * failed result.
 */
#include "generator/engine/BuildDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdlib.h>
#include <stdexcept>
#include <string>

#include "GeneratorFixture.h"
#include "RecordingProgressView.h"
#include "generator/engine/EngineBase.h"
#include "generator/engine/EngineRegistry.h"
#include "model/project/ProjectFileFixture.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "model/project/tree/ProjectTree.h"
#include "model/settings/Config.h"
#include "model/system/files/PathText.h"

namespace glx {
namespace {

// An exhibit kind that writes one file per build and reports one step.
class FakeKindEngine : public TEngineBase {
 public:
  FakeKindEngine(CProject* project, TreeNode* node, std::function<void()> build)
      : TEngineBase(project, node), build_(std::move(build)) {}
  // Waits for the engine to finish before build_ is destroyed.
  ~FakeKindEngine() override { TerminateAndWait(); }

 protected:
  bool Build() override {
    Synch()->ShowStatus("Writing pages", 1);
    // The test hook runs before the page is written, so a hook that throws leaves built.htm
    // unwritten.
    if (build_) build_();
    std::ofstream(JoinPath(Project->ExhibitFolder, "built.htm")) << "page";
    return true;
  }

 private:
  std::function<void()> build_;
};

class TestRunner : public IBuildRunner {
 public:
  void Run(CProject& project, TreeNode& node, TEngineBase& engine) override {
    ++runs;
    // The bar's maximum is the step count the driver stored in the project before running, so a
    // "position" equal to it means the bar is full.
    view.max = project.BuildStepCount;
    RunUnattended(project, engine, view);
  }
  test::RecordingProgressView view;
  int runs = 0;
};

// An open project over a source folder with two images and a sub-folder
// with one, its tree in the main window, and the fake kind registered for
// exhibit type 0.
class BuildDriverTest : public test::GeneratorFixture {
 protected:
  BuildDriverTest() {
    for (const char* file : {"src/a.jpg", "src/b.jpg", "src/Sub/c.jpg"}) MakeFile(root_ + "/" + file, "x");
    OpenSourceProject();
    // The factory reads build through this each time it makes an engine, so a test that sets build
    // before calling the driver changes that build; made counts how many engines were created.
    EngineRegistry::RegisterExhibitType(ExhibitKind::NavBarLeft, [this](CProject* project, TreeNode* node) {
      ++made;
      return std::make_unique<FakeKindEngine>(project, node, build);
    });
    BuildProjectTree(tree, project_, &project_);
  }
  ~BuildDriverTest() override {
    project_.Close();
    // Registering an empty factory removes the fake so it does not reach later tests.
    EngineRegistry::RegisterExhibitType(ExhibitKind::NavBarLeft, {});
    NodeProject = nullptr;
  }

  bool Saw(const std::string& call) const {
    return std::find(runner.view.calls.begin(), runner.view.calls.end(), call) != runner.view.calls.end();
  }

  test::FakeProjectWindow window;
  NodeTree& tree = window.Tree;
  TestRunner runner;
  // Declared after tree and runner because members are initialized in declaration order and the
  // driver is given both.
  TBuildDriver driver{project_, tree, runner};
  std::function<void()> build;
  int made = 0;
};

TEST_F(BuildDriverTest, BuildAllCountsRunsWaitsAndDeletesTheEngine) {
  project_.ChangeFlags = kPagesChanged | kImagesChanged;
  ASSERT_EQ(driver.BuildAll(), BuildResult::kBuilt);
  EXPECT_TRUE(Exists(InExhibit("built.htm")));
  EXPECT_EQ(TEngineBase::LiveEngineCount(), 0);
  EXPECT_TRUE(project_.BuildMakesImages);
  EXPECT_TRUE(project_.IncludeProductLink);  // the setting's default
  EXPECT_EQ(project_.BuildImageCount, 2);
  EXPECT_EQ(project_.BuildFolderCount, 1);
  // With 2 images and 1 folder: 2 steps for the folder plus 2 per image for the images, 6 in all.
  EXPECT_EQ(project_.BuildStepCount, 2 + 2 * 2);
  EXPECT_EQ(project_.ChangeFlags, 0);
  EXPECT_TRUE(Saw("status Gathering Data ..."));
  EXPECT_TRUE(Saw("status Writing pages"));
  // 6 is the step count above, so the bar reached its maximum.
  EXPECT_TRUE(Saw("position 6"));  // the bar filled at the end
  EXPECT_EQ(runner.view.calls.back(), "status Done");
  EXPECT_TRUE(runner.view.all_on_main);
  EXPECT_EQ(GetProgressView(), &runner.view);  // the view registered before the build
  // The working copy holds the tree; the project file is not written.
  TImageData stored;
  EXPECT_TRUE(project_.ReadImageData("a.jpg", stored));
  EXPECT_FALSE(Exists(project_.GetFileName()));
}

TEST_F(BuildDriverTest, HtmlOnlyMakesNoImagesAndKeepsTheRebuildFlag) {
  project_.LinkOriginalImage = true;
  project_.ChangeFlags = kPagesChanged | kImagesChanged;
  ASSERT_EQ(driver.UpdateAllHtml(), BuildResult::kBuilt);
  EXPECT_FALSE(project_.BuildMakesImages);
  // Without images, linking originals still adds one step per image: 2 for the folder plus 2 for
  // the originals.
  EXPECT_EQ(project_.BuildStepCount, 2 + 2);
  // An HTML-only update clears the page flag but keeps kImagesChanged, because no images were
  // made.
  EXPECT_EQ(project_.ChangeFlags, kImagesChanged);
}

TEST_F(BuildDriverTest, EarlierOutputIsPurgedFirstOnlyWhenTheSettingSaysSo) {
  struct Case {
    bool purgeSetting;
    bool htmlOnly;
    bool thumbnailKept, styleSheetKept;
  };
  const Case cases[] = {
      {false, false, true, true},
      {true, false, false, false},
      {true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "purge " << c.purgeSetting << " html only " << c.htmlOnly);
    {
      CConfig config;
      config.SetBool(cfg::kPurgeBeforeBuild, c.purgeSetting);
    }
    // The two files are made again before each case, so each case starts with both present.
    MakeFile(InExhibit("gtn~old.jpg"), "thumbnail");
    MakeFile(InExhibit("gss~styles.css"), "style");
    EXPECT_EQ(c.htmlOnly ? driver.UpdateAllHtml() : driver.BuildAll(), BuildResult::kBuilt);
    // Purging before a full build removes both files; an HTML-only update with purge on removes
    // the style sheet but keeps the thumbnail.
    EXPECT_EQ(Exists(InExhibit("gtn~old.jpg")), c.thumbnailKept);
    EXPECT_EQ(Exists(InExhibit("gss~styles.css")), c.styleSheetKept);
  }
}

TEST_F(BuildDriverTest, RefusedBuildsSayWhyAndMakeNoEngine) {
  struct Case {
    const char* what;
    std::function<void(CProject&, TreeNode&)> setup;
    std::string box;
  };
  const Case cases[] = {
      {"source missing", [](CProject& p, TreeNode&) { p.SourceFolder += "-gone"; },
       "The source folder does not exist:\n" + root_ + "/src-gone"},
      {"exhibit missing", [](CProject& p, TreeNode&) { p.ExhibitFolder += "-gone"; },
       "The exhibit folder does not exist:\n" + Exhibit() + "-gone"},
      {"excluded folder", [](CProject&, TreeNode& n) { n.Data()->Excluded = true; },
       "This folder is excluded from the exhibit and cannot be built."},
      {"no project", [](CProject& p, TreeNode&) { p.Close(); }, "There is no open project to build."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CProject project;
    // Each case works on its own copy of the project, so the setup's changes never reach project_.
    project = project_;
    ASSERT_TRUE(project.Open(""));
    project.ExhibitFolder = project_.ExhibitFolder;
    project.SourceFolder = project_.SourceFolder;
    project.ImageSource = ImageSourceKind::WholeFolder;
    // The tree is built without the window, and the setup then changes the tree's first node or
    // the copy.
    BuildProjectTree(tree, project, nullptr);
    c.setup(project, *tree.GetFirstNode());
    TBuildDriver refusing(project, tree, runner);
    // The number of boxes shown so far, so the check below sees exactly one new box for this case.
    const size_t boxes = host_.Boxes().size();
    project.ChangeFlags = kPagesChanged | kImagesChanged;
    EXPECT_EQ(refusing.BuildAll(), BuildResult::kRefused);
    EXPECT_EQ(project.ChangeFlags, kPagesChanged | kImagesChanged);  // asked again before a preview
    ASSERT_EQ(host_.Boxes().size(), boxes + 1);
    EXPECT_EQ(host_.Boxes().back().text, c.box);
    EXPECT_EQ(host_.Boxes().back().style, MsgBox::kIconStop);
  }
  // No refused case made an engine or reached the runner.
  EXPECT_EQ(made, 0);
  EXPECT_EQ(runner.runs, 0);
}

TEST_F(BuildDriverTest, SelectedImagesProjectsBuildExcludedFoldersAndMissingSources) {
  project_.ImageSource = ImageSourceKind::SelectedImages;
  tree.GetFirstNode()->Data()->Excluded = true;
  project_.SourceFolder += "-gone";
  // A project of selected images is built even with its folder excluded and its source folder
  // missing, and no box is shown.
  EXPECT_EQ(driver.Build(tree.GetFirstNode()), BuildResult::kBuilt);
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(BuildDriverTest, AnUnregisteredTypeBuildsNothing) {
  for (int8_t type : {4, 6}) {
    project_.ExhibitType = static_cast<ExhibitKind>(type);
    // With no factory registered for the type, the result is kNothingToBuild rather than a
    // refusal.
    EXPECT_EQ(driver.BuildAll(), BuildResult::kNothingToBuild);
  }
  // A null node is refused without a message box.
  EXPECT_EQ(driver.Build(nullptr), BuildResult::kRefused);
  EXPECT_EQ(runner.runs, 0);
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(BuildDriverTest, AnEngineThatThrowsFailsTheBuild) {
  build = [] { throw std::runtime_error("disk full"); };
  ASSERT_EQ(driver.BuildAll(), BuildResult::kFailed);
  // Failure holds the thrown exception, which rethrows as its original type.
  ASSERT_TRUE(driver.Failure());
  EXPECT_THROW(std::rethrow_exception(driver.Failure()), std::runtime_error);
  EXPECT_EQ(TEngineBase::LiveEngineCount(), 0);
  // The termination handler still ran, and shows why instead of "Done".
  EXPECT_EQ(runner.view.calls.back(), "status disk full");
}

}  // namespace
}  // namespace glx
