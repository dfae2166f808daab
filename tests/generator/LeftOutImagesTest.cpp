// Builds that leave images out say which and why, once each, and go on.

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "ForgetExhibitKinds.h"
#include "GeneratorFixture.h"
#include "RecordingProgressView.h"
#include "generator/engine/BuildDriver.h"
#include "generator/engine/EngineRegistry.h"
#include "model/project/ProjectFileFixture.h"
#include "model/project/tree/NodeTree.h"
#include "model/project/tree/ProjectTree.h"
#include "support/FileBytes.h"
#include "support/TestPictures.h"

namespace glx {
namespace {

namespace fs = std::filesystem;

using Runner = test::RecordingRunner;

// Takes from this thread, and the threads it starts meanwhile, root's power
// to read any folder, so that a folder without rights is unreadable to a
// test run as root too. Nothing to take for other users.
class WithoutReadOverride {
 public:
  WithoutReadOverride() {
    if (geteuid() != 0 || syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2];
    std::memcpy(reduced, saved_, sizeof reduced);
    for (unsigned cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) reduced[cap / 32].effective &= ~(1u << (cap % 32));
    active_ = syscall(SYS_capset, &header_, reduced) == 0;
    EXPECT_TRUE(active_);
  }
  ~WithoutReadOverride() {
    if (active_) syscall(SYS_capset, &header_, saved_);
  }
  WithoutReadOverride(const WithoutReadOverride&) = delete;
  WithoutReadOverride& operator=(const WithoutReadOverride&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

class LeftOutImagesTest : public test::GeneratorFixture {
 protected:
  LeftOutImagesTest() { RegisterExhibitKinds(); }
  ~LeftOutImagesTest() override {
    project_.Close();
    test::ForgetExhibitKinds();
    NodeProject = nullptr;
  }

  void Picture(const std::string& relative) {
    fs::create_directories(fs::path(Path(relative)).parent_path());
    EXPECT_TRUE(test::WriteTestPicture(Path(relative), 40, 30, false));
  }

  // The pictures a page of the exhibit links that are not there, each as
  // "page: link": display images and thumbnails, and the copies an
  // original-image page lists beside itself.
  std::vector<std::string> MissingLinks() const {
    static const std::regex picture("g(?:ip|tn)~[^'\"<>]*\\.jpg");
    static const std::regex original("ImgData\\[\\d+\\] = new Array\\('([^']*)'");
    std::vector<std::string> missing;
    for (const auto& entry : fs::recursive_directory_iterator(Exhibit())) {
      if (entry.path().extension() != ".htm") continue;
      const std::string page = test::ReadFileBytes(entry.path());
      const bool originals = entry.path().filename().string().starts_with("goi~");
      const auto check = [&](const std::string& link) {
        if (!fs::is_regular_file(entry.path().parent_path() / link)) missing.push_back(entry.path().string() + ": " + link);
      };
      for (std::sregex_iterator it(page.begin(), page.end(), picture), end; it != end; ++it) check(it->str());
      if (!originals) continue;
      for (std::sregex_iterator it(page.begin(), page.end(), original), end; it != end; ++it) check((*it)[1]);
    }
    return missing;
  }

  TreeNode* ImageNode(const std::string& name) const {
    TreeNode* top = window.Tree.GetFirstNode();
    for (size_t i = 0; top && i < top->Count(); ++i)
      if (top->Item(i)->Text() == name) return top->Item(i);
    ADD_FAILURE() << name;
    return nullptr;
  }

  std::vector<std::string> SortedWarnings() const {
    std::vector<std::string> warnings = Warnings();
    std::sort(warnings.begin(), warnings.end());
    return warnings;
  }

  std::vector<std::string> Warnings() const {
    std::vector<std::string> warnings;
    for (const std::string& call : runner.view.calls)
      if (call.starts_with("warning ")) warnings.push_back(call.substr(8));
    return warnings;
  }

  test::FakeProjectWindow window;
  Runner runner;
};

TEST_F(LeftOutImagesTest, EachImageLeftOutIsNamedWithItsReason) {
  // Names of 255 bytes in all, over the limit once "gip~" goes in front;
  // 234 bytes fit, but not in a path the project's records hold.
  const std::string longName = std::string(251, 'n') + ".jpg";
  const std::string deepName = std::string(230, 'd') + ".jpg";
  ASSERT_GT(Path("src/" + deepName).size(), 255u);
  const struct {
    const char* reason;
    std::vector<std::string> pictures;  // below src/
    const char* notAPicture;             // below src/; none when null
    const char* unreadableFolder;        // below src/; none when null
    ExhibitKind kind;
    bool recurse;
    std::string warning;
    const char* page;  // the page that lists what is shown, written in every case
    std::vector<std::string> shown;
    // Writes pictures of its own below the folder given; none when empty.
    std::function<void(const std::string&)> plant = {};
  } cases[] = {
      {"long name", {"good.jpg", longName}, nullptr, nullptr, ExhibitKind::NavBarTop, false,
       "The image " + Path("src/" + longName) +
           " is left out of the exhibit: its name is too long for the files made from it.",
       "exhibit.htm", {"gip~good.jpg"}},
      {"long path", {"good.jpg", deepName}, nullptr, nullptr, ExhibitKind::NavBarTop, false,
       "The image " + Path("src/" + deepName) +
           " is left out of the exhibit: its path is too long for the project to hold.",
       "exhibit.htm", {"gip~good.jpg"}},
      {"unreadable file", {"good.jpg"}, "bad.jpg", nullptr, ExhibitKind::ContactSheet, false,
       "The image " + Path("src/bad.jpg") + " could not be read and is left out of the exhibit.",
       "gip~cs.htm", {"gip~good.jpg"}},
      // Folders by their path below the source folder, the top one by its name.
      {"unreadable folder", {"A/a.jpg", "B/b.jpg"}, nullptr, "B", ExhibitKind::NavBarLeft, true,
       "The folder B could not be read and its images are left out of the exhibit.", "b/exhibit.htm", {}},
      {"no image", {"A/a.jpg"}, nullptr, nullptr, ExhibitKind::SlideShow, false,
       "The folder src has no image to show.", "exhibit.htm", {}},
      // A few bytes that declare a terapixel: refused from the header, before
      // any memory is taken for it.
      {"declared too large to read", {"good.jpg"}, nullptr, nullptr, ExhibitKind::NavBarTop, false,
       "The image " + Path("src/huge.png") +
           " is left out of the exhibit: its 1000000 x 1000000 pixels would take more memory to "
           "read than the build may use.",
       "exhibit.htm", {"gip~good.jpg"},
       [](const std::string& folder) { ASSERT_TRUE(test::WriteDeclaredSizePng(folder + "/huge.png", 1000000, 1000000)); }},
      // A valid photo taller than a JPEG may be.
      {"too tall for a JPEG", {"good.jpg"}, nullptr, nullptr, ExhibitKind::ContactSheet, false,
       "The image " + Path("src/tall.png") +
           " is left out of the exhibit: a JPEG file cannot hold its 1 x 65535 pixels (at most "
           "65500 a side).",
       "gip~cs.htm", {"gip~good.jpg"},
       [](const std::string& folder) { ASSERT_TRUE(test::WriteTestPicture(folder + "/tall.png", 1, 65535, true)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    fs::remove_all(Path("src"));
    fs::remove_all(Exhibit());
    fs::create_directories(Exhibit());
    for (const std::string& picture : c.pictures) Picture("src/" + picture);
    if (c.plant) c.plant(Path("src"));
    if (c.notAPicture) MakeFile(Path("src/") + c.notAPicture, "not a picture");
    if (c.unreadableFolder) ::chmod(Path("src/" + std::string(c.unreadableFolder)).c_str(), 0);
    OpenSourceProject();
    project_.ExhibitType = c.kind;
    project_.Recurse = c.recurse;
    runner.view.calls.clear();
    {
      WithoutReadOverride reader;
      BuildProjectTree(window.Tree, project_, &project_);
      TBuildDriver driver(project_, window.Tree, runner);
      ASSERT_EQ(driver.BuildAll(), BuildResult::kBuilt);
    }
    EXPECT_EQ(Warnings(), std::vector<std::string>{c.warning});
    // An image left out has no file at all, not even the ones that could be made.
    for (const auto& entry : fs::recursive_directory_iterator(Exhibit())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name.find("tall") == std::string::npos && name.find("huge") == std::string::npos) << name;
    }
    ASSERT_TRUE(Exists(InExhibit(c.page))) << c.page;
    const std::string page = test::ReadFileBytes(InExhibit(c.page));
    for (size_t i = 0; i <= c.shown.size(); ++i) {
      const std::string entry = "ImgData[" + std::to_string(i) + "] = new Array(";
      if (i == c.shown.size())
        EXPECT_EQ(page.find(entry), std::string::npos) << c.page << " lists more than is shown";
      else
        EXPECT_NE(page.find(entry + std::to_string(i) + ", '" + c.shown[i] + "'"), std::string::npos) << page;
    }
  }
}

// Which photos a build left out lives in the session's tree only: the next
// session (a tree read again) knows none of it. A build that makes no
// pictures of a photo (HTML Only, or Make Image for the folder's other
// photos) then shows it only when all its pictures are on disk, and makes
// those missing as a full build would: a photo that still cannot be made is
// left out and named as Build All named it.
TEST_F(LeftOutImagesTest, ANewSessionLinksNoPictureTheExhibitLacksAndNamesWhatIsLeftOut) {
  for (const char* name : {"fine.jpg", "good.jpg"}) Picture(std::string("src/") + name);
  const std::string barn = test::ReadFileBytes(GLX_SOURCE_DIR "/examples/photos/Red Barn.jpg");
  MakeFile(Path("src/cut.jpg"), barn.substr(0, barn.size() / 3));
  MakeFile(Path("src/empty.jpg"), "");
  MakeFile(Path("src/text.jpg"), "not a picture");
  // Tiny files claiming pictures far beyond what they hold.
  ASSERT_TRUE(test::WriteDeclaredSizePng(Path("src/huge.png"), 1000000, 1000000));
  ASSERT_TRUE(test::WriteDeclaredSizePng(Path("src/claim.png"), 6000, 6000));
  OpenSourceProject();
  project_.ExhibitType = ExhibitKind::NavBarTop;
  project_.LinkOriginalImage = true;
  const auto newSession = [this] {
    BuildProjectTree(window.Tree, project_, &project_);
    runner.view.calls.clear();
  };
  newSession();
  {
    TBuildDriver driver(project_, window.Tree, runner);
    ASSERT_EQ(driver.BuildAll(), BuildResult::kBuilt);
  }
  const std::vector<std::string> leftOut = SortedWarnings();
  ASSERT_EQ(leftOut.size(), 5u);
  EXPECT_EQ(MissingLinks(), std::vector<std::string>{});

  const struct {
    const char* build;
    const char* image;  // Make Image of it; HTML Only when null
  } builds[] = {{"HTML Only", nullptr}, {"Make Image of a good photo", "good.jpg"},
                {"Make Image of a photo left out", "cut.jpg"}, {"HTML Only again", nullptr}};
  for (const auto& b : builds) {
    SCOPED_TRACE(b.build);
    newSession();
    TBuildDriver driver(project_, window.Tree, runner);
    if (b.image) {
      project_.BuildMakesImages = true;
      ASSERT_EQ(driver.Build(ImageNode(b.image)), BuildResult::kBuilt);
    } else {
      ASSERT_EQ(driver.UpdateAllHtml(), BuildResult::kBuilt);
    }
    EXPECT_EQ(SortedWarnings(), leftOut);
    EXPECT_EQ(MissingLinks(), std::vector<std::string>{});
    const std::string page = test::ReadFileBytes(InExhibit("exhibit.htm"));
    EXPECT_NE(page.find("ImgData[1] = new Array(1, 'gip~good.jpg'"), std::string::npos) << page;
    EXPECT_EQ(page.find("ImgData[2]"), std::string::npos) << page;
  }
}

// The tree lists no photo of a folder that has included sub-folders. When
// the user excludes the last of them after the tree was read, the folder is
// built as an exhibit of the photos the tree lists, none: the build names
// its photos as it names those beside included sub-folders, and says what
// shows them.
TEST_F(LeftOutImagesTest, PhotosOfAFolderWhoseSubFoldersWereExcludedLaterAreNamed) {
  for (const char* picture : {"top.jpg", "A/a.jpg", "B/b.jpg", "B/b2.jpg", "B/B1/c.jpg"})
    Picture(std::string("src/") + picture);
  OpenSourceProject();
  project_.Recurse = true;
  project_.ExhibitType = ExhibitKind::NavBarTop;
  BuildProjectTree(window.Tree, project_, &project_);
  const auto child = [](TreeNode* parent, const std::string& text) {
    for (size_t i = 0; i < parent->Count(); ++i)
      if (parent->Item(i)->Text() == text) return parent->Item(i);
    return static_cast<TreeNode*>(nullptr);
  };
  TreeNode* b = child(window.Tree.GetFirstNode(), "B");
  ASSERT_EQ(b->Count(), 1u) << "B lists its sub-folder alone";
  child(b, "B1")->Data()->Excluded = true;

  const std::string besideSubFolder = "1 photo of src is not shown: a folder with sub-folders shows an index page.";
  {
    TBuildDriver driver(project_, window.Tree, runner);
    ASSERT_EQ(driver.BuildAll(), BuildResult::kBuilt);
  }
  EXPECT_EQ(Warnings(), (std::vector<std::string>{besideSubFolder,
                                                   "2 photos of B are not shown: its sub-folders were excluded "
                                                   "after the tree was read; refresh the tree to show them."}));

  // Read again, as Refresh does after writing the records, the tree lists
  // B's photos and B's page shows them.
  ASSERT_TRUE(project_.WriteTree(window.Tree.GetFirstNode()));
  BuildProjectTree(window.Tree, project_, &project_);
  runner.view.calls.clear();
  {
    TBuildDriver driver(project_, window.Tree, runner);
    ASSERT_EQ(driver.BuildAll(), BuildResult::kBuilt);
  }
  EXPECT_EQ(Warnings(), std::vector<std::string>{besideSubFolder});
  const std::string page = test::ReadFileBytes(InExhibit("b/exhibit.htm"));
  EXPECT_NE(page.find("ImgData[1] = new Array(1, 'gip~b2.jpg'"), std::string::npos) << page;
}

}  // namespace
}  // namespace glx
