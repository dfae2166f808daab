/*
 * Tests the shared work TEngineBase does around an exhibit kind's own Build step. That work covers
 * removing or creating original-image folders, copying the hit-counter script, background images
 * and disc files, collecting write failures, and sharing one synchronisation bridge among live
 * engines. TestEngine's Build only runs a callback, so a test can see what the base did before and
 * after it. Run installs a handler that fills the progress bar when the thread ends, then resumes
 * the thread and waits for it. The fixture builds a tree of the root, its sub-folder Sub and two
 * images, and points the global NodeProject at the project while it lives.
 */
#include "generator/engine/EngineBase.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GeneratorFixture.h"
#include "RecordingProgressView.h"
#include "generator/engine/Synch.h"
#include "generator/engine/WriteFailure.h"
#include "generator/pages/FileBase.h"
#include "generator/pages/GeneratedPaths.h"
#include "model/project/FakeNodeSource.h"
#include "model/project/tree/NodeTree.h"
#include "support/FileBytes.h"

namespace glx {
namespace {

// An exhibit kind whose build step only runs what the test gives it.
class TestEngine : public TEngineBase {
 public:
  TestEngine(CProject* project, TreeNode* node, std::function<void(TestEngine&)> build = {})
      : TEngineBase(project, node), build_(std::move(build)) {}
  // The thread is ended and waited for here, before build_ is destroyed, because the thread's
  // Build calls it.
  ~TestEngine() override { TerminateAndWait(); }

  // Runs the engine as the progress dialog does: the termination handler
  // fills the bar, then the thread ends.
  void Run() {
    // The handler runs as the thread ends and casts back to TestEngine to reach FinishProgress.
    // The progress test sees it as the final "position 100".
    SetOnTerminate([](TThread& engine) { static_cast<TestEngine&>(engine).FinishProgress(); });
    Resume();
    WaitFor();
  }

  using TEngineBase::Written;
  // Node and Images are what the base constructor chose, which can differ from the node passed in,
  // as the image-node test shows.
  TreeNode* BuiltNode() const { return Node; }
  const std::vector<CNodeData*>& BuiltImages() const { return Images; }
  // Set only when Build runs, so a test can tell that a thread ended without building.
  bool built = false;

 protected:
  // Always returns true, so any failure a test sees comes from the base's own steps or from pages
  // reported through Written.
  bool Build() override {
    built = true;
    if (build_) build_(*this);
    return true;
  }

 private:
  std::function<void(TestEngine&)> build_;
};

// The tree: the root folder, its sub-folder "Sub" with a.jpg and b.jpg.
class EngineBaseTest : public test::GeneratorFixture {
 protected:
  EngineBaseTest() {
    NodeProject = &project_;
    root = test::AddNode(tree, nullptr, kFolderNode, "");
    sub = test::AddNode(tree, root, kFolderNode, "Sub");
    a = test::AddNode(tree, sub, kImageNode, "Sub/a.jpg");
    b = test::AddNode(tree, sub, kImageNode, "Sub/b.jpg");
    // Two images make the denominator of the "count n of 2" reports the nested-engine test checks.
    project_.BuildImageCount = 2;
    project_.StartPage = "index.htm";
  }
  ~EngineBaseTest() override { NodeProject = nullptr; }

  std::string Originals(const std::string& relative = {}) const {
    return InExhibit("g~original_images" + (relative.empty() ? "" : "/" + relative));
  }
  std::string Script() const { return InExhibit("g~hit_count/_g~counter.pl"); }

  NodeTree tree;
  TreeNode *root, *sub, *a, *b;
  test::RecordingProgressView view;
};

TEST_F(EngineBaseTest, SharedStepsRunInOrderAroundTheBuild) {
  MakeFile(Program() + "/_g~counter.pl", "script");
  MakeFile(Program() + "/Discstart.exe", "launcher");
  const std::string paper = MakeFile(root_ + "/paper.jpg", "paper");
  project_.LinkOriginalImage = true;
  project_.ShowHitCount = true;
  project_.GenerateDiscFiles = true;
  project_.PageBackground.SetImageFile(paper);

  // Filled inside Build, so it records which shared steps had already run before the kind's own
  // step.
  std::vector<bool> before_build;
  TestEngine engine(&project_, root, [&](TestEngine&) {
    before_build = {Exists(Originals()), Exists(Script()), Exists(InExhibit("gbg~paper.jpg")),
                    Exists(InExhibit("autorun.inf"))};
    TEngineBase::Synch()->ShowStatus("Making Exhibit Page ...", 1);
  });
  engine.Run();

  EXPECT_TRUE(engine.built);
  // The originals folder and the counter script are in place before Build runs; the background
  // copy and the disc files come only after it.
  EXPECT_EQ(before_build, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(test::ReadFileBytes(Script()), "script");
  EXPECT_EQ(test::ReadFileBytes(InExhibit("gbg~paper.jpg")), "paper");
  EXPECT_EQ(test::ReadFileBytes(InExhibit("autorun.inf")), "[autorun]\r\nopen=Discstart.exe index.htm\r\n");
  EXPECT_EQ(test::ReadFileBytes(InExhibit("Discstart.exe")), "launcher");
  EXPECT_TRUE(host_.Boxes().empty());
  // The report from the build step and the termination handler's fill, on
  // the main thread.
  EXPECT_TRUE(view.all_on_main);
  // The status from Build is followed by a repaint and the step, then the termination handler's
  // fill to 100.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"status Making Exhibit Page ...", "repaint",
                                                  "step 1", "position 100"}));
}

TEST_F(EngineBaseTest, OriginalsAndDiscFilesFollowTheBuiltFolder) {
  // A root build clears every original and the disc files. A sub-folder or image build removes
  // only that folder's originals and keeps the disc files. With linked originals nothing is
  // removed, and under lower-casing the folder is created as "sub" beside the existing "Sub".
  const struct {
    const char* name;
    TreeNode* node;
    bool link_originals;
    bool lower_case;
    std::vector<std::string> kept;
    std::vector<std::string> gone;
  } cases[] = {
      {"root build removes every original and the disc files", root, false,
       false, {}, {"g~original_images", "autorun.inf", "Discstart.exe"}},
      {"sub-folder build removes only its originals", sub, false, false,
       {"g~original_images/Other/y.jpg", "autorun.inf", "Discstart.exe"},
       {"g~original_images/Sub"}},
      {"an image builds its folder", a, false, false,
       {"g~original_images/Other/y.jpg", "autorun.inf", "Discstart.exe"},
       {"g~original_images/Sub"}},
      {"linked originals get their folder", sub, true, false,
       {"g~original_images/Sub/x.jpg", "g~original_images/Other/y.jpg"}, {}},
      {"lower case names the new folder", sub, true, true,
       {"g~original_images/sub", "g~original_images/Sub/x.jpg"}, {}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // Each case starts from a fresh exhibit holding originals for Sub and Other plus old disc
    // files.
    std::filesystem::remove_all(Exhibit());
    MakeFile(Originals("Sub/x.jpg"), "x");
    MakeFile(Originals("Other/y.jpg"), "y");
    MakeFile(InExhibit("autorun.inf"), "old");
    MakeFile(InExhibit("Discstart.exe"), "old");
    project_.LinkOriginalImage = each.link_originals;
    project_.ForceLowerCase = each.lower_case;

    TestEngine engine(&project_, each.node);
    engine.Run();

    EXPECT_TRUE(engine.built);
    for (const std::string& path : each.kept) EXPECT_TRUE(Exists(InExhibit(path))) << path;
    for (const std::string& path : each.gone) EXPECT_FALSE(Exists(InExhibit(path))) << path;
  }
}

// Photos copied back out of an earlier exhibit may be what the build is
// made from: the originals folder holding them stays, whether it is the
// source folder, holds it, or holds a selected image.
TEST_F(EngineBaseTest, AnOriginalsFolderHoldingTheSourcePhotosStays) {
  const struct {
    std::string source;
    ImageSourceKind kind;
    std::string image;  // the selected image's path; empty: none
  } cases[] = {
      {Originals(), ImageSourceKind::WholeFolder, ""},
      {Originals("Sub"), ImageSourceKind::WholeFolder, ""},
      {Path("src"), ImageSourceKind::SelectedImages, Originals("Sub/x.jpg")},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.source);
    std::filesystem::remove_all(Exhibit());
    MakeFile(Originals("Sub/x.jpg"), "x");
    project_.SourceFolder = each.source;
    project_.ImageSource = each.kind;
    project_.LinkOriginalImage = false;
    NodeTree selected;
    TreeNode* top = test::AddNode(selected, nullptr, kFolderNode, "");
    if (!each.image.empty()) {
      TreeNode* image = selected.AddChild(top, "x.jpg");
      auto data = std::make_unique<CNodeData>(image);
      data->Init(kImageNode, nullptr, {each.image, "x.jpg", 1});
      image->SetData(std::move(data));
    }
    // A whole-folder source builds from the root. A selected-images source builds from a separate
    // tree whose one image lies inside the originals folder.
    TestEngine(&project_, each.kind == ImageSourceKind::WholeFolder ? root : top).Run();
    EXPECT_EQ(test::ReadFileBytes(Originals("Sub/x.jpg")), "x");
  }
}

// An image node is built as its folder, Sub, with only that image; the folder node itself takes
// both images in tree order.
TEST_F(EngineBaseTest, AnImageNodeBuildsItsFolderWithThatImageAlone) {
  TestEngine engine(&project_, b);
  EXPECT_EQ(engine.BuiltNode(), sub);
  EXPECT_EQ(engine.BuiltImages(), (std::vector<CNodeData*>{b->Data()}));
  TestEngine folder(&project_, sub);
  EXPECT_EQ(folder.BuiltImages(), (std::vector<CNodeData*>{a->Data(), b->Data()}));
}

// An earlier copy of the script is not overwritten. When the program folder lacks the script, a
// box names the missing path and the build still runs.
TEST_F(EngineBaseTest, HitCounterScriptIsCopiedOnceAndItsAbsenceShown) {
  const struct {
    const char* name;
    bool in_program_folder;
    bool earlier_copy;
    std::string content;  // of the exhibit's copy afterwards; empty: none
    bool box;
  } cases[] = {
      {"copied", true, false, "script", false},
      {"an earlier copy stays", true, true, "earlier", false},
      {"missing: shown, and the build goes on", false, false, "", true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // Each case records boxes in its own host, so the count checked below starts at zero.
    test::RecordingMessageHost host;
    std::filesystem::remove_all(Exhibit());
    std::filesystem::create_directories(Exhibit());
    std::filesystem::remove(Program() + "/_g~counter.pl");
    if (each.in_program_folder) MakeFile(Program() + "/_g~counter.pl", "script");
    if (each.earlier_copy) MakeFile(Script(), "earlier");
    project_.ShowHitCount = true;

    TestEngine engine(&project_, sub);
    engine.Run();

    EXPECT_TRUE(engine.built);
    EXPECT_EQ(Exists(Script()) ? test::ReadFileBytes(Script()) : "", each.content);
    const auto boxes = host.Boxes();
    ASSERT_EQ(boxes.size(), each.box ? 1u : 0u);
    if (each.box) {
      EXPECT_EQ(boxes[0].text,
                "The hit counter script file was not found.\n" + Program() + "/_g~counter.pl");
      EXPECT_EQ(boxes[0].style, MsgBox::kIconExclamation);
      // The box belongs to the progress window and is shown on the main thread, although the build
      // runs on the engine's thread.
      EXPECT_EQ(boxes[0].owner, view.Window());
      EXPECT_TRUE(boxes[0].on_main_thread);
    }
  }
}

TEST_F(EngineBaseTest, HitCounterFolderGoesWhenTheCounterIsOff) {
  MakeFile(Script(), "script");
  project_.ShowHitCount = false;
  TestEngine(&project_, sub).Run();
  EXPECT_FALSE(Exists(InExhibit("g~hit_count")));
}

TEST_F(EngineBaseTest, BackgroundImagesAreCopiedAgainIntoTheExhibitRoot) {
  const std::string paper = MakeFile(root_ + "/images/paper.jpg", "paper");
  MakeFile(InExhibit("gbg~stale.gif"), "stale");
  MakeFile(InExhibit("Sub/keep.jpg"), "keep");
  project_.ExhibitBackground.SetImageFile(paper);
  project_.PageBackground.SetImageFile(paper);
  project_.BannerBackground.SetImageFile(root_ + "/images/missing.png");

  TestEngine(&project_, sub).Run();

  // Only files at the top of the exhibit are scanned. The stale gbg~ file is gone, the missing
  // banner image adds nothing, and two backgrounds naming one file leave a single copy.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Exhibit()))
    if (entry.is_regular_file()) names.push_back(entry.path().filename());
  EXPECT_EQ(names, (std::vector<std::string>{"gbg~paper.jpg"}));
  EXPECT_EQ(test::ReadFileBytes(InExhibit("gbg~paper.jpg")), "paper");
}

// The style sheets link "gbg~" and the part after a '\\' or ':' too; the
// copy must be written under that name, not one the link cannot reach.
TEST_F(EngineBaseTest, BackgroundCopyHasTheNameTheStyleSheetLinks) {
  // The name on disk holds a literal backslash and colon; the copy takes only the part after the
  // last of them.
  const std::string sky = MakeFile(root_ + "/images/old\\sky:blue.jpg", "sky");
  project_.PageBackground.SetImageFile(sky);
  TestEngine(&project_, sub).Run();
  EXPECT_EQ(BackgroundCopyName(sky), "gbg~blue.jpg");
  EXPECT_EQ(test::ReadFileBytes(InExhibit("gbg~blue.jpg")), "sky");
}

// Synch is null while no engine is alive. It is one bridge shared by every engine alive at the
// same time, and the image count runs across both engines.
TEST_F(EngineBaseTest, NestedEnginesShareTheBridgeOfTheFirst) {
  EXPECT_EQ(TEngineBase::Synch(), nullptr);
  TSynch* outer_bridge = nullptr;
  TSynch* nested_bridge = nullptr;
  int nested_count = 0;
  TestEngine outer(&project_, root, [&](TestEngine&) {
    outer_bridge = TEngineBase::Synch();
    outer_bridge->ShowImage(*a->Data(), 0);
    auto nested = std::make_unique<TestEngine>(&project_, sub, [&](TestEngine&) {
      nested_bridge = TEngineBase::Synch();
      nested_count = TEngineBase::LiveEngineCount();
      nested_bridge->ShowImage(*b->Data(), 0);
    });
    // The nested engine ends with an empty handler instead of Run's FinishProgress.
    nested->SetOnTerminate([](TThread&) {});
    nested->Resume();
    nested->WaitFor();
    // Deleting the nested engine while the outer one lives keeps the bridge, as the next check
    // shows.
    nested.reset();
    EXPECT_EQ(TEngineBase::Synch(), outer_bridge);
  });
  // Constructing the outer engine already counts it as live, before its thread runs.
  EXPECT_EQ(TEngineBase::LiveEngineCount(), 1);
  outer.Run();

  EXPECT_EQ(nested_bridge, outer_bridge);
  EXPECT_EQ(nested_count, 2);
  // One count across the whole build.
  std::vector<std::string> counts;
  for (const std::string& call : view.calls)
    if (call.starts_with("count")) counts.push_back(call);
  EXPECT_EQ(counts, (std::vector<std::string>{"count 1 of 2", "count 2 of 2"}));
  EXPECT_TRUE(view.all_on_main);
}

TEST_F(EngineBaseTest, TheLastEngineDeletedTakesTheBridgeAlong) {
  {
    // The bridge exists from construction, before any thread runs, and goes when the last engine
    // is destroyed.
    TestEngine engine(&project_, sub);
    EXPECT_NE(TEngineBase::Synch(), nullptr);
  }
  EXPECT_EQ(TEngineBase::Synch(), nullptr);
  EXPECT_EQ(TEngineBase::LiveEngineCount(), 0);
}

// The build goes on after output that cannot be written, and the thread
// then ends with a WriteFailure naming the first.
TEST_F(EngineBaseTest, OutputThatCannotBeWrittenFailsTheBuildNamingTheFirst) {
  // Returns a Build callback that writes one byte to path and reports the page to the base through
  // Written. A path in a folder that does not exist cannot be written.
  const auto writePage = [](const std::string& path) {
    return [path](TestEngine& engine) {
      TFileBase page;
      page.Open(path);
      page.WriteString("x", 0);
      engine.Written(page);
    };
  };
  // A plain file named g~original_images blocks the originals folder, and the failure names the
  // lower-cased "sub" path. When both the folder and a page fail, the folder is named, since it
  // comes first.
  const struct {
    const char* name;
    std::string blocked;  // a file where the build wants a folder; empty: none
    std::function<void(TestEngine&)> build;
    std::string failed;  // empty: the build succeeds
  } cases[] = {
      {"everything written", "", writePage(InExhibit("page.htm")), ""},
      {"the originals folder, named as lower-cased", "g~original_images", {}, Originals("sub")},
      {"a page", "", writePage(InExhibit("Missing/page.htm")), InExhibit("Missing/page.htm")},
      {"the first of two", "g~original_images", writePage(InExhibit("Missing/page.htm")), Originals("sub")},
  };
  project_.LinkOriginalImage = true;
  project_.ForceLowerCase = true;
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    std::filesystem::remove_all(Exhibit());
    std::filesystem::create_directories(Exhibit());
    if (!each.blocked.empty()) MakeFile(InExhibit(each.blocked), "in the way");
    TestEngine engine(&project_, sub, each.build);
    engine.Run();
    // Build runs in every case: a failed write does not stop the build, and the failure surfaces
    // afterwards through FatalException.
    EXPECT_TRUE(engine.built);
    const std::exception_ptr failure = engine.FatalException();
    ASSERT_EQ(failure != nullptr, !each.failed.empty()) << (failure ? FailureText(failure) : "");
    if (!failure) continue;
    try {
      std::rethrow_exception(failure);
    } catch (const WriteFailure& error) {
      EXPECT_EQ(error.Failure().Path, each.failed);
      // The failure carries a non-zero error code beside the path.
      EXPECT_NE(error.Failure().Error, 0);
    }
  }
}

TEST_F(EngineBaseTest, WithoutAUsableBuildTheThreadEndsAtOnce) {
  MakeFile(Originals("Sub/x.jpg"), "x");
  // With no project, no node, or a relative or missing exhibit folder, the thread skips Build, yet
  // it still ends terminated and runs its handler. The original checked at the end shows that
  // nothing was removed either.
  const struct {
    const char* name;
    bool with_project;
    bool with_node;
    std::string exhibit;
  } cases[] = {
      {"no project", false, true, Exhibit()},
      {"no node", true, false, Exhibit()},
      {"relative exhibit folder", true, true, "exhibit"},
      {"missing exhibit folder", true, true, root_ + "/missing"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    project_.ExhibitFolder = each.exhibit;
    bool handler_ran = false;
    TestEngine engine(each.with_project ? &project_ : nullptr, each.with_node ? sub : nullptr);
    engine.SetOnTerminate([&](TThread&) { handler_ran = true; });
    engine.Resume();
    engine.WaitFor();
    EXPECT_FALSE(engine.built);
    EXPECT_TRUE(engine.Terminated());
    EXPECT_TRUE(handler_ran);
  }
  EXPECT_TRUE(Exists(Originals("Sub/x.jpg")));
}

}  // namespace
}  // namespace glx
