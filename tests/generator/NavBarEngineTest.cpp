/*
 * Exercises the navigation-bar exhibit engine through the build driver. It checks which exhibit
 * kinds the registry turns into this engine, what a full build writes into the exhibit folder, how
 * a page write that exceeds the file size limit ends the build, and how unreadable sources are
 * reported and skipped. The fixture copies two sample photos into a source folder, opens the
 * project and registers the exhibit kinds. Its destructor forgets the kinds and clears NodeProject
 * so the next test starts from nothing. Progress is checked through the recording runner's view,
 * which keeps each message as a line of text.
 */
#include "generator/engine/WriteFailure.h"
#include "generator/navbar/NavBarEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "ForgetExhibitKinds.h"
#include "GeneratorFixture.h"
#include "RecordingProgressView.h"
#include "generator/engine/BuildDriver.h"
#include "generator/engine/EngineRegistry.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "model/project/tree/ProjectTree.h"
#include "platform/io/SystemError.h"
#include "support/FileBytes.h"
#include "support/ScopedFileSizeLimit.h"

namespace glx {
namespace {

using Runner = test::RecordingRunner;

// Two sample photos under names with a blank, a capital and a '#'.
class NavBarEngineTest : public test::GeneratorFixture {
 protected:
  NavBarEngineTest() {
    const std::filesystem::path photos = std::filesystem::path(GLX_SOURCE_DIR) / "examples/photos";
    std::filesystem::create_directories(Path("src"));
    std::filesystem::copy_file(photos / "Red Barn.jpg", Path("src/Red Barn.jpg"));
    // The second photo gets a '#' in its name, which the thumbnail file name must keep (see
    // "gtn~Night #2.jpg" below).
    std::filesystem::copy_file(photos / "Night Sky.jpg", Path("src/Night #2.jpg"));
    OpenSourceProject();
    project_.ThumbnailSize = 100;
    project_.MaxImageWidth = project_.MaxImageHeight = 300;
    // Reads ExhibitFolder after OpenSourceProject has run, so node paths resolve into this
    // project's exhibit folder.
    SetExhibitRoot(project_.ExhibitFolder);
    RegisterExhibitKinds();
  }
  ~NavBarEngineTest() override {
    test::ForgetExhibitKinds();
    NodeProject = nullptr;
  }

  // Matches a whole recorded message, not part of one, so the expected text must be exact.
  bool Saw(const std::string& call) const {
    return std::find(runner.view.calls.begin(), runner.view.calls.end(), call) != runner.view.calls.end();
  }

  NodeTree tree;
  Runner runner;
};

// The page is written last and is larger than the limit: the build ends as
// failed, naming it, and the progress never says "Done".
TEST_F(NavBarEngineTest, AFullDiskEndsTheBuildAsFailedWithTheFileNamed) {
  BuildProjectTree(tree, project_, &project_);
  TBuildDriver driver(project_, tree, runner);
  // The pictures are there: the page is all the build writes.
  ASSERT_EQ(driver.BuildAll(), BuildResult::kBuilt);
  // Drops the first build's messages so the checks below see only the failing build.
  runner.view.calls.clear();
  project_.BuildMakesImages = false;
  const std::string page = Exhibit() + "/exhibit.htm";
  BuildResult result;
  {
    // The 512-byte cap holds only inside this block, so it is lifted before the assertions and the
    // fixture's teardown write anything.
    test::ScopedFileSizeLimit full(512);
    result = driver.Build(tree.GetFirstNode());
  }
  ASSERT_EQ(result, BuildResult::kFailed);
  // The failure names the page path, then ": ", then the system's text for EFBIG.
  EXPECT_EQ(FailureText(driver.Failure()), page + ": " + FormatSystemError(EFBIG));
  EXPECT_TRUE(Saw("status " + FailureText(driver.Failure())));
  EXPECT_FALSE(Saw("status Done"));
}

TEST_F(NavBarEngineTest, TypesZeroToThreeMakeTheNavigationBarEngine) {
  TreeNode* top = BuildProjectTree(tree, project_, &project_);
  // Runs past 3 so that kinds 4 and 5 are checked to give some other engine; a null engine also
  // fails the cast.
  for (int8_t type = 0; type <= 5; ++type) {
    project_.ExhibitType = static_cast<ExhibitKind>(type);
    const std::unique_ptr<TEngineBase> engine = EngineRegistry::CreateEngine(project_, top);
    EXPECT_EQ(dynamic_cast<TNavBarEngine*>(engine.get()) != nullptr, type <= 3) << int(type);
  }
}

TEST_F(NavBarEngineTest, BuildsImagesPageAndStyleSheetOfTheFolder) {
  const struct {
    int8_t type;
    bool lowerCase;
    const char* page;
    const char* thumbnail;
  } cases[] = {
      {1, true, "exhibit.htm", "gtn~night #2.jpg"},
      {2, false, "exhibit.htm", "gtn~Night #2.jpg"},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty exhibit folder, so a file left by the previous case cannot
    // satisfy Exists.
    std::filesystem::remove_all(Exhibit());
    std::filesystem::create_directories(Exhibit());
    project_.ExhibitType = static_cast<ExhibitKind>(c.type);
    project_.ForceLowerCase = c.lowerCase;
    TBuildDriver driver(project_, tree, runner);
    BuildProjectTree(tree, project_, &project_);
    ASSERT_EQ(driver.BuildAll(), BuildResult::kBuilt);
    EXPECT_TRUE(Exists(InExhibit(c.page)));
    EXPECT_TRUE(Exists(InExhibit("gss~styles.css")));
    // With ForceLowerCase the whole thumbnail name is lowered ("gtn~night #2.jpg"); without it the
    // case stays as it was.
    EXPECT_TRUE(Exists(InExhibit(c.thumbnail))) << c.thumbnail;
    const std::string page = test::ReadFileBytes(InExhibit(c.page));
    EXPECT_NE(page.find("ImgData[1] = new Array(1, "), std::string::npos);
    EXPECT_NE(page.find("</HTML>"), std::string::npos);
    EXPECT_TRUE(Saw("status Making Exhibit Page ..."));
    EXPECT_TRUE(Saw("status Making Style Sheet ..."));
    // "Done" must be the very last message, after both status steps above.
    EXPECT_EQ(runner.view.calls.back(), "status Done");
  }
}

// Sources that cannot be read (empty, not a picture, cut short) are named in
// a warning and left out of every page, original-image page included; the
// count still reaches the total.
TEST_F(NavBarEngineTest, UnreadableSourcesAreNamedAndLeftOutOfThePages) {
  // Three unreadable sources: an empty file, plain text, and a JPEG cut to a third of its bytes.
  MakeFile(Path("src/empty.jpg"), "");
  MakeFile(Path("src/text.jpg"), "not a picture");
  const std::string barn = test::ReadFileBytes(Path("src/Red Barn.jpg"));
  MakeFile(Path("src/cut.jpg"), barn.substr(0, barn.size() / 3));
  project_.ExhibitType = ExhibitKind::NavBarLeft;
  // Original-image links are on so that the originals page and folder are written and can be
  // checked for the bad names.
  project_.LinkOriginalImage = true;
  BuildProjectTree(tree, project_, &project_);
  TBuildDriver driver(project_, tree, runner);
  ASSERT_EQ(driver.BuildAll(), BuildResult::kBuilt);

  const std::string page = test::ReadFileBytes(InExhibit("exhibit.htm"));
  const std::string originals = test::ReadFileBytes(InExhibit("g~original_images/goi~image.htm"));
  for (const char* name : {"empty.jpg", "text.jpg", "cut.jpg"}) {
    EXPECT_TRUE(Saw("warning The image " + Path(std::string("src/") + name) +
                    " could not be read and is left out of the exhibit."))
        << name;
    EXPECT_EQ(page.find(name), std::string::npos) << name;
    EXPECT_EQ(originals.find(name), std::string::npos) << name;
    EXPECT_FALSE(Exists(InExhibit(std::string("g~original_images/") + name))) << name;
  }
  EXPECT_NE(page.find("ImgData[1] = new Array(1, 'gip~red%20barn.jpg'"), std::string::npos);
  // With two good photos, ImgData[0] and ImgData[1] are the only rows; no ImgData[2] shows that
  // none of the three bad files added a row.
  EXPECT_EQ(page.find("ImgData[2]"), std::string::npos);
  // Two good plus three bad sources make 5; each bad source is still counted although it is left
  // out.
  EXPECT_TRUE(Saw("count 5 of 5"));
}

}  // namespace
}  // namespace glx
