/*
 * Tests that the image-size reads, done on worker threads while the scan goes on, leave each image
 * with its own pixel and byte size, and that a scan stopped partway returns nullptr with an empty
 * tree. A death test repeats a smaller scan in a child process where new threads are refused, and
 * checks the sizes through exit codes.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FakeNodeSource.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeTree.h"
#include "model/project/tree/ProjectTree.h"
#include "support/ScratchFolder.h"
#include "support/ThreadLimit.h"

namespace glx {
namespace {

namespace fs = std::filesystem;

// The scan reads image sizes on workers while it goes on: every image
// ends with its own pixel and byte size, folders and sections of the scan
// with none changed under them, and a scan stopped halfway leaves nothing
// running.
TEST(ProjectTreeScan, ReadsEveryImageSizeWhileScanning) {
  const test::ScratchFolder scratch("glx-scan");
  const std::string& root = scratch.path();
  test::FakeNodeSource source;
  // Three folders of 150 files give 450 images, each with its own numbers: f2/p7.jpg expects 107
  // by 52 pixels and 2007 bytes.
  for (int folder = 0; folder < 3; ++folder) {
    for (int i = 0; i < 150; ++i) {
      const std::string path = root + "/f" + std::to_string(folder) + "/p" + std::to_string(i) + ".jpg";
      fs::create_directories(fs::path(path).parent_path());
      // Every file holds one byte, so the expected byte sizes can only come from the source's
      // FileBytes.
      std::ofstream(path) << "x";
      source.Sizes[path] = {100 + i, 50 + folder};
      source.FileBytes[path] = uint32_t(1000 * folder + i);
    }
  }
  CProject project;
  project.SourceFolder = root;
  project.ImageSource = ImageSourceKind::WholeFolder;
  project.Recurse = true;
  NodeProject = &project;
  NodeTree tree;
  TreeNode* top = BuildProjectTree(tree, project, &source);
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(top->Count(), 3u);
  size_t images = 0;
  for (size_t f = 0; f < top->Count(); ++f) {
    const TreeNode* folder = top->Item(f);
    // Folders are expected to carry no pixel size.
    EXPECT_EQ(folder->Data()->Width, 0);
    for (size_t i = 0; i < folder->Count(); ++i, ++images) {
      const CNodeData& image = *folder->Item(i)->Data();
      EXPECT_EQ((PixelSize{image.Width, image.Height}), source.Sizes.at(image.GetSourcePath()))
          << image.GetSourcePath();
      EXPECT_EQ(image.FileSize, source.FileBytes.at(image.GetSourcePath())) << image.GetSourcePath();
    }
  }
  EXPECT_EQ(images, 450u);

  // Stopping after 10 or after 200 questions cuts the scan at different points while sizes may
  // still be read; both must give nullptr and an empty tree.
  for (int allowed : {10, 200}) {
    int asked = 0;
    EXPECT_EQ(BuildProjectTree(tree, project, &source, [&] { return ++asked <= allowed; }), nullptr);
    EXPECT_EQ(tree.Count(), 0u);
  }
  NodeProject = nullptr;
}

// Where no thread can be made the scan reads the image sizes itself.
void ScanWithThreadsRefused(const std::string& root) {
  test::LimitNewThreads(0);
  test::FakeNodeSource source;
  for (int i = 0; i < 40; ++i) source.Sizes[root + "/p" + std::to_string(i) + ".jpg"] = {100 + i, 50};
  CProject project;
  project.SourceFolder = root;
  project.ImageSource = ImageSourceKind::WholeFolder;
  NodeProject = &project;
  NodeTree tree;
  const TreeNode* top = BuildProjectTree(tree, project, &source);
  // The parent sees only the exit code, so each failure leaves with its own code, and only 40
  // matching sizes reach 0.
  if (top == nullptr || top->Count() != 40) _exit(5);
  for (size_t i = 0; i < top->Count(); ++i) {
    const CNodeData& image = *top->Item(i)->Data();
    if (PixelSize{image.Width, image.Height} != source.Sizes.at(image.GetSourcePath())) _exit(6);
  }
  _exit(0);
}

TEST(ProjectTreeScanDeathTest, WithoutThreadsTheScanReadsTheSizesItself) {
  if (geteuid() != 0) GTEST_SKIP() << "threads are refused by a user's task limit, taken as root";
  const test::ScratchFolder scratch("glx-scan");
  for (int i = 0; i < 40; ++i) std::ofstream(scratch.path() + "/p" + std::to_string(i) + ".jpg") << "x";
  fs::permissions(scratch.path(), fs::perms::all);  // the user of its own lists it
  // The "threadsafe" style runs the statement in a freshly started copy of the test program, so
  // the thread limit applies only there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Only the exit code is checked; the empty pattern accepts any output.
  EXPECT_EXIT(ScanWithThreadsRefused(scratch.path()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace glx
