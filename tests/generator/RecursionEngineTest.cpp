#include "generator/folderindex/RecursionEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <stdlib.h>
#include <string>
#include <vector>

#include "ForgetExhibitKinds.h"
#include "GeneratorFixture.h"
#include "RecordingProgressView.h"
#include "generator/engine/BuildDriver.h"
#include "generator/engine/EngineRegistry.h"
#include "generator/engine/Synch.h"
#include "generator/pages/GeneratedPaths.h"
#include "model/project/ProjectFileFixture.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "model/project/tree/ProjectTree.h"
#include "model/system/files/PathText.h"
#include "support/FileBytes.h"
#include "support/KilledChild.h"

namespace glx {
namespace {

// What the fake exhibit kinds were asked to build, in order.
struct BuildLog {
  void Add(std::string entry) {
    std::lock_guard lock(mutex);
    entries.push_back(std::move(entry));
  }
  std::vector<std::string> Entries() {
    std::lock_guard lock(mutex);
    return entries;
  }
  std::mutex mutex;
  std::vector<std::string> entries;
};

// An exhibit kind that reports each of its images with a step, says which
// folder it builds and writes a marker page there.
class FakeKindEngine : public TEngineBase {
 public:
  FakeKindEngine(CProject* project, TreeNode* node, std::string kind, BuildLog& log,
                 std::function<void()> during)
      : TEngineBase(project, node), kind_(std::move(kind)), log_(log), during_(std::move(during)) {}
  ~FakeKindEngine() override { TerminateAndWait(); }

 protected:
  bool Build() override {
    const std::string relative = NodeData->GetRelativePath(false);
    log_.Add(kind_ + " " + relative);
    Synch()->ShowStatus("built " + relative, 0);
    for (CNodeData* image : Images) Synch()->ShowImage(*image, 1);
    std::ofstream(GeneratedPath(*Project, JoinPath(JoinPath(Project->ExhibitFolder, relative), "marker.htm")))
        << kind_;
    if (during_) during_();
    return true;
  }

 private:
  std::string kind_;
  BuildLog& log_;
  std::function<void()> during_;
};

using Runner = test::RecordingRunner;

// A view that asks to cancel once it shows a given folder.
class CancellingRunner : public IBuildRunner {
 public:
  class View : public test::RecordingProgressView {
   public:
    void SetFolderText(const std::string& text) override {
      RecordingProgressView::SetFolderText(text);
      if (!cancelAtFolder.empty() && text.ends_with(cancelAtFolder)) cancel = true;
    }
    std::string cancelAtFolder;
  };
  void Run(CProject& project, TreeNode&, TEngineBase& engine) override {
    view.max = project.BuildStepCount;
    RunUnattended(project, engine, view);
  }
  View view;
};

// Source tree root{top.jpg, A{a.jpg}, B{b.jpg, B1{c.jpg}}, X{x.jpg}} with X
// excluded; fake kinds registered for types 0, 4 and 5. Generated names are
// lower-cased (the project's default).
class RecursionEngineTest : public test::GeneratorFixture {
 protected:
  RecursionEngineTest() {
    for (const char* file : {"src/top.jpg", "src/A/a.jpg", "src/B/b.jpg", "src/B/B1/c.jpg", "src/X/x.jpg"})
      MakeFile(root_ + "/" + file, "x");
    OpenSourceProject();
    project_.Recurse = true;
    RegisterExhibitKinds();
    for (const auto& [type, kind] : {std::pair<ExhibitKind, const char*>{ExhibitKind::NavBarLeft, "navbar"},
                                     {ExhibitKind::ContactSheet, "sheet"},
                                     {ExhibitKind::SlideShow, "show"}}) {
      EngineRegistry::RegisterExhibitType(type, [this, kind = std::string(kind)](CProject* p, TreeNode* n) {
        return std::make_unique<FakeKindEngine>(p, n, kind, log, during);
      });
    }
    BuildProjectTree(tree, project_, &project_);
    Find("X")->Data()->Excluded = true;
  }
  ~RecursionEngineTest() override {
    project_.Close();
    test::ForgetExhibitKinds();
    NodeProject = nullptr;
  }

  TreeNode* Find(const std::string& relative) {
    std::function<TreeNode*(TreeNode*)> search = [&](TreeNode* node) -> TreeNode* {
      if (node->Data()->GetRelativePath(false) == relative) return node;
      for (size_t i = 0; i < node->Count(); ++i)
        if (TreeNode* found = search(node->Item(i))) return found;
      return nullptr;
    };
    return search(tree.GetFirstNode());
  }

  // The view's status and folder lines, the folder texts relative to the
  // source folder.
  std::vector<std::string> StatusAndFolders(const std::vector<std::string>& calls) const {
    std::vector<std::string> lines;
    const std::string folderPrefix = "folder " + root_ + "/src/";
    for (const std::string& call : calls) {
      if (call.starts_with(folderPrefix))
        lines.push_back("folder " + call.substr(folderPrefix.size()));
      else if (call.starts_with("status "))
        lines.push_back(call);
    }
    return lines;
  }
  static std::vector<std::string> Lines(const std::vector<std::string>& calls, const std::string& prefix) {
    std::vector<std::string> lines;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(lines),
                 [&](const std::string& call) { return call.starts_with(prefix); });
    return lines;
  }

  test::FakeProjectWindow window;
  NodeTree& tree = window.Tree;
  BuildLog log;
  std::function<void()> during;
};

TEST_F(RecursionEngineTest, WalksDepthFirstWritingIndexPagesAfterTheirSubFolders) {
  Runner runner;
  TBuildDriver driver(project_, tree, runner);
  ASSERT_EQ(driver.BuildAll(), BuildResult::kBuilt);

  const std::vector<std::string> expected = {
      "status Gathering Data ...",  // the runner's first text
      "status Gathering Data ...",
      "folder A",
      "status Gathering Data ...",
      "status built A",
      "folder A",  // its image
      "folder B",
      "status Gathering Data ...",
      "folder B/B1",
      "status Gathering Data ...",
      "status built B/B1",
      "folder B/B1",
      "status Making Recursion Page: B",
      "status Making Style Sheet ...",
      "status Making Recursion Page: ",
      "status Making Style Sheet ...",
      "status Done",
  };
  EXPECT_EQ(StatusAndFolders(runner.view.calls), expected);
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"navbar A", "navbar B/B1"}));
  EXPECT_TRUE(runner.view.all_on_main);
  EXPECT_EQ(TEngineBase::LiveEngineCount(), 0);

  // One step per image of the leaves, two per index page; the image counter
  // runs on from one nested engine to the next.
  EXPECT_EQ(Lines(runner.view.calls, "step "), std::vector<std::string>(2 + 4, "step 1"));
  const std::string total = std::to_string(project_.BuildImageCount);
  EXPECT_EQ(Lines(runner.view.calls, "count "),
            (std::vector<std::string>{"count 1 of " + total, "count 2 of " + total}));

  for (const char* file : {"a/marker.htm", "b/b1/marker.htm", "b/exhibit.htm", "b/gss~styles.css", "exhibit.htm",
                           "gss~styles.css"})
    EXPECT_TRUE(Exists(InExhibit(file))) << file;
  // The excluded folder is neither made nor linked; folders with sub-folders
  // get no exhibit of their own images.
  EXPECT_FALSE(Exists(InExhibit("x")));
  EXPECT_FALSE(Exists(InExhibit("b/marker.htm")));
  EXPECT_FALSE(Exists(InExhibit("marker.htm")));
  const std::string rootPage = test::ReadFileBytes(InExhibit("exhibit.htm"));
  EXPECT_NE(rootPage.find("HREF=\"a/exhibit.htm\""), std::string::npos);
  EXPECT_NE(rootPage.find("HREF=\"b/exhibit.htm\""), std::string::npos);
  EXPECT_EQ(rootPage.find("x/"), std::string::npos);
  EXPECT_TRUE(Find("")->Data()->HasSubFolders);
  EXPECT_FALSE(Find("A")->Data()->HasSubFolders);
}

// Photos beside included sub-folders are shown by no page: the build names
// how many, once for each folder shown as an index, the folder as the tree
// shows it.
TEST_F(RecursionEngineTest, PhotosBesideIncludedSubFoldersAreNamedOncePerFolder) {
  // Beside the fixture's top.jpg and b.jpg: a photo the user excluded, which
  // is not counted; two more in B; one a level deeper, B1 gaining a
  // sub-folder. C's photo was listed while its sub-folder was excluded, and
  // the sub-folder was included again before the build.
  for (const char* file : {"src/gone.jpg", "src/B/b2.jpg", "src/B/b3.jpg", "src/B/B1/Deep/d.jpg", "src/C/c.jpg",
                           "src/C/C1/c1.jpg"})
    MakeFile(root_ + "/" + file, "x");
  TImageData gone;
  gone.Excluded = true;
  project_.WriteImageData("gone.jpg", gone);
  project_.WriteFolderData("C\\C1\\", t_FolderData{0, true});
  BuildProjectTree(tree, project_, &project_);
  ASSERT_EQ(Find("C")->Count(), 2u);
  Find("X")->Data()->Excluded = true;
  Find("C/C1")->Data()->Excluded = false;

  Runner runner;
  TBuildDriver driver(project_, tree, runner);
  ASSERT_EQ(driver.BuildAll(), BuildResult::kBuilt);
  const std::string reason = " a folder with sub-folders shows an index page.";
  EXPECT_EQ(Lines(runner.view.calls, "warning "),
            (std::vector<std::string>{"warning 1 photo of src is not shown:" + reason,
                                      "warning 3 photos of B are not shown:" + reason,
                                      "warning 1 photo of B/B1 is not shown:" + reason,
                                      "warning 1 photo of C is not shown:" + reason}));
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"navbar A", "navbar B/B1/Deep", "navbar C/C1"}));
}

TEST_F(RecursionEngineTest, LeafFoldersAreBuiltByTheExhibitTypesEngine) {
  MakeFile(root_ + "/src/B/B1/Gone/g.jpg", "x");
  BuildProjectTree(tree, project_, &project_);
  Find("X")->Data()->Excluded = true;
  Find("B/B1/Gone")->Data()->Excluded = true;  // B1's only sub-folder: B1 stays a leaf
  struct Case {
    int8_t type;
    std::vector<std::string> built;
  };
  const Case cases[] = {
      {0, {"navbar A", "navbar B/B1"}},
      {3, {}},  // no engine registered for it
      {4, {"sheet A", "sheet B/B1"}},
      {5, {}},  // a slide show never builds a leaf of an index
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "exhibit type " << int(c.type));
    project_.ExhibitType = static_cast<ExhibitKind>(c.type);
    log.entries.clear();
    Runner runner;
    TBuildDriver driver(project_, tree, runner);
    ASSERT_EQ(driver.BuildAll(), BuildResult::kBuilt);
    EXPECT_EQ(log.Entries(), c.built);
    EXPECT_TRUE(Exists(InExhibit("b/exhibit.htm")));
    EXPECT_FALSE(Exists(InExhibit("b/b1/gone")));
  }
}

TEST_F(RecursionEngineTest, CancelStopsBeforeTheNextFolderAndStillWritesEnteredIndexPages) {
  struct Case {
    const char* what;
    std::string cancelAtFolder;
    bool cancelWhileBuildingA;
    std::vector<std::string> built;
    bool folderB, pageB;
  };
  const Case cases[] = {
      // A's check for sub-folders sees the cancel: A is left alone.
      {"cancel as A is shown", "/A", false, {}, false, false},
      {"cancel while A is built", "", true, {"navbar A"}, false, false},
      // B's check for sub-folders sees it: B is neither walked nor built as
      // a leaf, which would overwrite its index page.
      {"cancel as B is shown", "/B", false, {"navbar A"}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Exhibit());
    std::filesystem::create_directories(Exhibit());
    log.entries.clear();
    CancellingRunner runner;
    runner.view.cancelAtFolder = c.cancelAtFolder;
    during = [&] {
      if (c.cancelWhileBuildingA) TThread::Synchronize([&] { runner.view.cancel = true; });
    };
    TBuildDriver driver(project_, tree, runner);
    ASSERT_EQ(driver.BuildAll(), BuildResult::kBuilt);
    EXPECT_EQ(log.Entries(), c.built);
    EXPECT_EQ(Exists(InExhibit("b")), c.folderB);
    EXPECT_EQ(Exists(InExhibit("b/exhibit.htm")), c.pageB);
    EXPECT_FALSE(Exists(InExhibit("b/b1")));
    EXPECT_FALSE(Exists(InExhibit("b/marker.htm")));
    EXPECT_TRUE(Exists(InExhibit("exhibit.htm")));
    EXPECT_EQ(runner.view.calls.back(), "status Canceled");
  }
}

// A build killed while it replaced a page leaves the new page under a hidden
// temporary name in whichever folder it wrote: the next build sweeps every
// folder it writes, the index folders between the top and the leaves too.
TEST_F(RecursionEngineTest, EveryFolderWrittenIsSweptOfAKilledBuildsTemporaries) {
  const pid_t killed = test::GonePid();
  ASSERT_GT(killed, 0);
  const std::string temporary = ".exhibit.htm.glx-" + std::to_string(killed) + "-7-123456.tmp";
  const char* folders[] = {"", "a", "b", "b/b1"};  // top, leaf, index between, leaf below it
  for (const char* folder : folders) MakeFile(InExhibit(JoinPath(folder, temporary)), "half a page");

  Runner runner;
  TBuildDriver driver(project_, tree, runner);
  ASSERT_EQ(driver.BuildAll(), BuildResult::kBuilt);

  for (const char* folder : folders)
    EXPECT_FALSE(Exists(InExhibit(JoinPath(folder, temporary)))) << "in \"" << folder << "\"";
}

TEST_F(RecursionEngineTest, AnExcludedBuildFolderProducesNothing) {
  Find("")->Data()->Excluded = true;
  project_.BuildStepCount = 1;
  test::RecordingProgressView view;
  {
    Engine<TRecursionEngine> engine(&project_, Find(""));
    RunUnattended(project_, engine, view);
  }
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_FALSE(Exists(InExhibit("exhibit.htm")));
  EXPECT_FALSE(Exists(InExhibit("a")));
}

}  // namespace
}  // namespace glx
