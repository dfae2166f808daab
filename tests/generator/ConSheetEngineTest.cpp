/*
 * Drives the contact-sheet engine end to end through a build driver. The fixture writes two 40 by
 * 30 pictures into a source folder, opens the project as a contact sheet with one thumbnail per
 * page, registers the engine for that exhibit kind and builds the project tree. Each test asks the
 * driver for a full, HTML-only or single-node build. It then checks the files left in the exhibit
 * folder and the ordered status texts the progress view recorded. The destructor closes the
 * project, empties the registration and clears NodeProject, so later tests start without them.
 */
#include "generator/consheet/ConSheetEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <vector>

#include "GeneratorFixture.h"
#include "RecordingProgressView.h"
#include "generator/engine/BuildDriver.h"
#include "generator/engine/EngineRegistry.h"
#include "model/project/ProjectFileFixture.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "model/project/tree/ProjectTree.h"
#include "support/FileBytes.h"
#include "support/TestPictures.h"

namespace glx {
namespace {

// Stands in for the driver's runner. It sets the recording view's maximum to the project's step
// count, then hands the engine to RunUnattended, so every progress report of a build lands in the
// one view the tests read.
class TestRunner : public IBuildRunner {
 public:
  void Run(CProject& project, TreeNode& node, TEngineBase& engine) override {
    view.max = project.BuildStepCount;
    RunUnattended(project, engine, view);
  }
  // Collects the progress calls of every build this runner ran; Statuses filters them, and a test
  // clears them to look at one build alone.
  test::RecordingProgressView view;
};

// A contact-sheet project over a source folder with two images.
class ConSheetEngineTest : public test::GeneratorFixture {
 protected:
  // create_directories does nothing once the folder exists, so calling it on each pass of the loop
  // is harmless.
  ConSheetEngineTest() {
    for (const char* file : {"src/a.jpg", "src/b.jpg"}) {
      std::filesystem::create_directories(root_ + "/src");
      EXPECT_TRUE(test::WriteTestPicture(root_ + "/" + file, 40, 30, false));
    }
    OpenSourceProject();
    project_.ExhibitType = ExhibitKind::ContactSheet;
    project_.StartPage = "index.htm";
    // With one thumbnail per page, the two images cannot share a page, so the sheet is written
    // paged.
    project_.MaxThumbnailsPerPage = 1;
    // The engine must be registered before the driver is asked to build; the destructor undoes it
    // by registering an empty factory.
    EngineRegistry::RegisterExhibitType(ExhibitKind::ContactSheet, MakeEngine<TConSheetEngine>);
    BuildProjectTree(tree, project_, &project_);
  }
  ~ConSheetEngineTest() override {
    project_.Close();
    EngineRegistry::RegisterExhibitType(ExhibitKind::ContactSheet, {});
    // Clearing the global here keeps later tests from reaching this fixture's project after it is
    // destroyed.
    NodeProject = nullptr;
  }

  // The status texts the build showed, in order, without repeats.
  std::vector<std::string> Statuses() const {
    std::vector<std::string> shown;
    for (const std::string& call : runner.view.calls) {
      // Only "status Making" calls count. A call equal to the one just kept is dropped, so a
      // status repeated for each item of a step appears once. The same text after a different one
      // is kept again, which is why the expected lists below hold repeats.
      if (call.starts_with("status Making") && (shown.empty() || shown.back() != call)) shown.push_back(call);
    }
    return shown;
  }

  test::FakeProjectWindow window;
  NodeTree& tree = window.Tree;
  TestRunner runner;
  // Declared after window, tree and runner, which it refers to, so that member initialisation
  // order builds them first.
  TBuildDriver driver{project_, tree, runner};
};

// Over the pictures a full build made, HTML Only writes the pages alone.
TEST_F(ConSheetEngineTest, WritesSheetImagePageAndStyleSheetInOrder) {
  ASSERT_EQ(driver.BuildAll(), BuildResult::kBuilt);
  // Clearing the calls of the full build leaves only the HTML-only pass. That is why no Scaled
  // Copy or Thumbnail status is expected.
  runner.view.calls.clear();
  ASSERT_EQ(driver.UpdateAllHtml(), BuildResult::kBuilt);
  EXPECT_TRUE(Exists(InExhibit("index.htm")));
  EXPECT_TRUE(Exists(InExhibit("gip~cs.htm")));
  EXPECT_TRUE(Exists(InExhibit("gss~styles.css")));
  const std::vector<std::string> expected = {"status Making Exhibit Page ...", "status Making Image Page ...",
                                             "status Making Style Sheet ..."};
  EXPECT_EQ(Statuses(), expected);
  // The image page's Back link returns to the start page it was built beside.
  EXPECT_NE(test::ReadFileBytes(InExhibit("gip~cs.htm")).find("'index.htm?' + ArgArray[2]"), std::string::npos);
}

TEST_F(ConSheetEngineTest, BuildingOneImageKeepsEveryImageOfTheFolderOnItsPages) {
  project_.LinkOriginalImage = true;
  // Item(1) of the top folder is the second image; the name check confirms it is b before the
  // build relies on it.
  TreeNode* image = tree.GetFirstNode()->Item(1);
  ASSERT_EQ(image->Data()->GetFileName(0), "b");
  ASSERT_EQ(driver.Build(image), BuildResult::kBuilt);
  const std::string sheet = test::ReadFileBytes(InExhibit("index.htm"));
  // Although only b was built, the sheet lists both thumbnails, indexed 0 and 1 in folder order.
  EXPECT_NE(sheet.find("TnData[0] = new Array(0, 'gtn~a.jpg'"), std::string::npos);
  EXPECT_NE(sheet.find("TnData[1] = new Array(1, 'gtn~b.jpg'"), std::string::npos);
  EXPECT_NE(test::ReadFileBytes(InExhibit("gip~cs.htm")).find("ImgData[1] = new Array(1, 'gip~b.jpg'"),
            std::string::npos);
  const std::string originals = test::ReadFileBytes(InExhibit("g~original_images/goi~image.htm"));
  EXPECT_NE(originals.find("ImgData[0] = new Array('a.jpg'"), std::string::npos) << originals;
  EXPECT_NE(originals.find("ImgData[1] = new Array('b.jpg'"), std::string::npos);
  EXPECT_TRUE(Exists(InExhibit("g~original_images/gss~styles.css")));
  // No build made a's pictures before: they are made too, as the pages
  // link them.
  const std::vector<std::string> expected = {
      "status Making Scaled Copy ...", "status Making Thumbnail ...", "status Making Scaled Copy ...",
      "status Making Thumbnail ...", "status Making Original Image Page ...", "status Making Style Sheet ...",
      "status Making Exhibit Page ...", "status Making Image Page ...", "status Making Style Sheet ..."};
  EXPECT_EQ(Statuses(), expected);
}

TEST_F(ConSheetEngineTest, BuildingAnImageOfANewSubFolderCreatesTheFolderItsPagesGoTo) {
  std::filesystem::create_directories(root_ + "/src/Sub");
  ASSERT_TRUE(test::WriteTestPicture(root_ + "/src/Sub/c.jpg", 40, 30, false));
  project_.Recurse = true;
  // With Recurse on, the tree is rebuilt so it gains a folder node for Sub. The loop below keeps
  // the last folder child it finds.
  BuildProjectTree(tree, project_, &project_);
  TreeNode* top = tree.GetFirstNode();
  TreeNode* sub = nullptr;
  for (size_t i = 0; i < top->Count(); ++i) {
    if (top->Item(i)->Data()->IsFolder()) sub = top->Item(i);
  }
  ASSERT_NE(sub, nullptr);
  ASSERT_EQ(driver.Build(sub->Item(0)), BuildResult::kBuilt);
  // The sub-folder's pages go under a lower-cased "sub", and its sheet is named exhibit.htm rather
  // than the project's start page.
  EXPECT_TRUE(Exists(InExhibit("sub/exhibit.htm")));
  EXPECT_TRUE(Exists(InExhibit("sub/gip~cs.htm")));
  EXPECT_TRUE(Exists(InExhibit("sub/gss~styles.css")));
}

}  // namespace
}  // namespace glx
