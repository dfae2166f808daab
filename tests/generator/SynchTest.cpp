#include "generator/engine/Synch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RecordingProgressView.h"
#include "model/project/FakeNodeSource.h"
#include "model/project/Project.h"
#include "platform/threads/Thread.h"

namespace glx {
namespace {

using Calls = std::vector<std::string>;

// An engine stand-in: a thread whose body is the test's.
class Worker : public TThread {
 public:
  explicit Worker(std::function<void()> body) : body_(std::move(body)) {}
  ~Worker() override { TerminateAndWait(); }
  // Runs the body on its own thread and returns once it has ended.
  void Run() {
    Resume();
    WaitFor();
  }

 private:
  void Execute() override { body_(); }
  std::function<void()> body_;
};

class SynchTest : public ::testing::Test {
 protected:
  SynchTest() {
    MainThreadQueue::SetMainThread();
    NodeProject = &project;
    folder = test::AddNode(tree, nullptr, kFolderNode, "trip");
    image = test::AddNode(tree, folder, kImageNode, "trip/beach.jpg");
    empty = test::AddNode(tree, folder, kImageNode, "trip/empty.png");
    image->Data()->FileSize = 1234567;
    empty->Data()->FileSize = 0;
  }
  ~SynchTest() override { NodeProject = nullptr; }

  CProject project;
  NodeTree tree;
  TreeNode *folder, *image, *empty;
  test::RecordingProgressView view;
  TSynch synch;
};

TEST_F(SynchTest, ReportsReachTheViewOnTheMainThreadInOrder) {
  synch.SetImageCount(12);
  Worker([&] {
    synch.ShowStatus("Making Style Sheet ...", 0);
    synch.ShowImage(*folder->Data(), 0);
    synch.ShowImage(*image->Data(), 1);
    synch.ShowImage(*empty->Data(), 0);
    synch.ShowImage(*image->Data(), 0);
    synch.ShowStatus("Making Exhibit Page ...", 2);
    synch.Finish();
  }).Run();
  EXPECT_TRUE(view.all_on_main);
  const Calls expected{
      "status Making Style Sheet ...", "repaint",
      // A folder: no image, no size, and the count stays.
      "folder /src/trip", "image ", "size ", "seconds 0", "repaint",
      "folder /src/trip", "image beach.jpg", "size 1.235 meg", "count 1 of 12", "seconds 0",
      "repaint", "step 1",
      // An empty image file shows no size but counts, so that the count
      // reaches the build's total.
      "folder /src/trip", "image empty.png", "size ", "count 2 of 12", "seconds 0", "repaint",
      "folder /src/trip", "image beach.jpg", "size 1.235 meg", "count 3 of 12", "seconds 0",
      "repaint",
      "status Making Exhibit Page ...", "repaint", "step 2",
      "position 100"};
  EXPECT_EQ(view.calls, expected);
}

// Reports shown together reach the view as the same calls in the same
// order, none before the run is over; a question about Cancel first hands
// over what was gathered, so the dialog answers as every report left it.
TEST_F(SynchTest, ReportsShownTogetherArriveAsTheyWouldOneByOne) {
  synch.SetImageCount(12);
  const auto reports = [&](TSynch& bridge) {
    bridge.ShowImage(*image->Data(), 1);
    bridge.ShowStatus("Reading Original Image ...", 0);
    bridge.ShowWarning("left out");
    bridge.ShowImage(*empty->Data(), 0);
  };
  Worker([&] { reports(synch); }).Run();
  const Calls oneByOne = view.calls;
  view.calls.clear();
  TSynch together;
  together.SetImageCount(12);
  size_t seenWhileGathering = 1;
  bool cancelled = false;
  view.cancel = true;
  Worker([&] {
    together.ShowTogether([&] {
      reports(together);
      seenWhileGathering = view.calls.size();
      cancelled = together.IsCancelled();
      together.Finish();
    });
  }).Run();
  EXPECT_EQ(seenWhileGathering, 0u);
  EXPECT_TRUE(cancelled);
  ASSERT_EQ(view.calls.size(), oneByOne.size() + 1);
  EXPECT_EQ(Calls(view.calls.begin(), view.calls.end() - 1), oneByOne);
  EXPECT_EQ(view.calls.back(), "position 100");
}

TEST_F(SynchTest, CancelIsSeenOnlyOnceRequestedAndThenAlways) {
  std::vector<bool> seen;
  Worker([&] { seen.push_back(synch.IsCancelled()); }).Run();
  view.cancel = true;
  Worker([&] {
    seen.push_back(synch.IsCancelled());
    seen.push_back(synch.IsCancelled());
  }).Run();
  EXPECT_EQ(seen, (std::vector<bool>{false, true, true}));
}

TEST_F(SynchTest, WithoutAViewReportsGoNowhere) {
  view.cancel = true;
  SetProgressView(nullptr);
  bool cancelled = true;
  Worker([&] {
    synch.ShowStatus("Done", 1);
    synch.ShowImage(*image->Data(), 1);
    synch.Finish();
    cancelled = synch.IsCancelled();
  }).Run();
  EXPECT_TRUE(view.calls.empty());
  EXPECT_FALSE(cancelled);
}

}  // namespace
}  // namespace glx
