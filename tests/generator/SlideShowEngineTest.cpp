#include "generator/slideshow/SlideShowEngine.h"

#include <gtest/gtest.h>

#include "ForgetExhibitKinds.h"
#include "GeneratorFixture.h"
#include "RecordingProgressView.h"
#include "generator/engine/EngineRegistry.h"
#include "model/project/FakeNodeSource.h"
#include "model/project/tree/NodeTree.h"
#include "support/FileBytes.h"

namespace glx {
namespace {

class SlideShowEngineTest : public test::GeneratorFixture {
 protected:
  SlideShowEngineTest() {
    NodeProject = &project_;
    root = test::AddNode(tree, nullptr, kFolderNode, "");
    test::AddNode(tree, root, kImageNode, "a.jpg");
    test::AddNode(tree, root, kImageNode, "b.jpg");
    project_.BuildImageCount = 2;
    project_.BuildMakesImages = false;
    project_.ExhibitType = ExhibitKind::SlideShow;
    project_.Recurse = false;
    project_.StartPage = "index.htm";
    // The pictures of an earlier build: a build that makes none links them.
    for (const char* picture : {"gip~a.jpg", "gtn~a.jpg", "gip~b.jpg", "gtn~b.jpg"})
      MakeFile(InExhibit(picture), "picture");
  }
  ~SlideShowEngineTest() override {
    test::ForgetExhibitKinds();
    NodeProject = nullptr;
  }

  NodeTree tree;
  TreeNode* root;
  test::RecordingProgressView view;
};

// The registered engine writes the page and sheet; an audio file that is
// not there is told from the engine's thread in a box the progress dialog
// owns, and the page goes without audio.
TEST_F(SlideShowEngineTest, BuildsThePageAndTellsOfMissingAudio) {
  project_.SlideAudioFile = Path("music/gone.mp3");
  RegisterExhibitKinds();
  std::unique_ptr<TEngineBase> engine = EngineRegistry::CreateEngine(project_, root);
  ASSERT_TRUE(dynamic_cast<TSlideShowEngine*>(engine.get()));
  engine->Resume();
  engine->WaitFor();

  const auto boxes = host_.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Audio file not found:\n" + project_.SlideAudioFile);
  EXPECT_EQ(boxes[0].style, MsgBox::kIconExclamation);
  EXPECT_EQ(boxes[0].owner, view.Window());
  EXPECT_TRUE(boxes[0].on_main_thread);
  const std::string page = test::ReadFileBytes(InExhibit("index.htm"));
  EXPECT_NE(page.find("  LastImageNdx = 1\n"), std::string::npos);
  EXPECT_EQ(page.find("AudioObj"), std::string::npos);
  EXPECT_TRUE(Exists(InExhibit("gss~styles.css")));
  EXPECT_TRUE(view.all_on_main);
}

}  // namespace
}  // namespace glx
