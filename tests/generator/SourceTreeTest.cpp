/*
 * Checks BuildSourceTree, which turns the project's source folder into a NodeTree of folder and
 * image nodes. The fixture makes a temporary folder holding images with several extensions, a text
 * file, hidden entries, an empty sub folder, and symbolic links to a folder and to an image
 * outside the source, then points project_ and the global NodeProject at it. Each test builds the
 * tree, sometimes with a FakeNodeSource that supplies stored folder records and image sizes, and
 * reads the node texts and data back.
 */
#include "generator/SourceTree.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/project/FakeNodeSource.h"
#include "model/project/NodeTree.h"
#include "model/project/Project.h"

namespace glx {
namespace {

namespace fs = std::filesystem;

class SourceTreeTest : public ::testing::Test {
 protected:
  SourceTreeTest() {
    // mkdtemp fills in the XXXXXX in place, so the pattern has to be a writable string; root_
    // takes the folder it made.
    std::string pattern = fs::temp_directory_path() / "glx-source-XXXXXX";
    root_ = mkdtemp(pattern.data());
    for (const char* file : {"src/b photo.JPG", "src/A.png", "src/notes.txt", "src/.hidden.jpg",
                             "src/c.jpeg", "src/Zeta/z.jpg", "src/.git/x.jpg", "outside/o.jpg"})
      Make(file, "pixels");
    fs::create_directories(root_ + "/src/alpha");
    // One link to a folder and one to an image, both pointing outside the source folder.
    fs::create_directory_symlink(root_ + "/outside", root_ + "/src/Out");
    fs::create_symlink(root_ + "/outside/o.jpg", root_ + "/src/link.jpg");
    project_.SourceFolder = root_ + "/src";
    NodeProject = &project_;
  }
  ~SourceTreeTest() override {
    NodeProject = nullptr;
    fs::remove_all(root_);
  }

  void Make(const std::string& relative, const std::string& content) {
    const fs::path path = root_ + "/" + relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << content;
  }

  static std::vector<std::string> Texts(const TreeNode& node) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < node.Count(); ++i) texts.push_back(node.Item(i)->Text());
    return texts;
  }

  std::string root_;
  CProject project_;
  NodeTree tree_;
};

TEST_F(SourceTreeTest, ListsSubFoldersThenImagesWithoutHiddenEntriesOrLinks) {
  project_.Recurse = true;
  TreeNode* top = BuildSourceTree(tree_, project_, nullptr);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(tree_.Count(), 1u);
  EXPECT_EQ(top->Text(), "src");
  // Folders come before images, and within each group the order ignores case (alpha before Zeta,
  // A.png before b photo.JPG); notes.txt, the dot entries and both links are left out.
  EXPECT_EQ(Texts(*top), (std::vector<std::string>{"alpha", "Zeta", "A.png", "b photo.JPG", "c.jpeg"}));
  EXPECT_TRUE(top->Data()->IsFolder());
  EXPECT_TRUE(top->Data()->HasSubFolders);
  EXPECT_TRUE(top->Expanded());

  TreeNode* zeta = top->Item(1);
  EXPECT_FALSE(zeta->Data()->HasSubFolders);
  ASSERT_EQ(zeta->Count(), 1u);
  const CNodeData& z = *zeta->Item(0)->Data();
  EXPECT_EQ(z.Kind, kImageNode);
  EXPECT_EQ(z.GetRelativePath(false), "Zeta/z.jpg");
  EXPECT_EQ(z.GetSourcePath(), root_ + "/src/Zeta/z.jpg");
  // Six bytes is the length of the text each file was written with.
  EXPECT_EQ(z.FileSize, 6u);
  // The extension keeps its case as found on disk.
  EXPECT_EQ(top->Item(3)->Data()->Extension, ".JPG");
  // Ids run in tree order from 0 after every rebuild.
  EXPECT_EQ(top->Data()->UniqueId, 0);
  // A rebuild starts the ids at 0 again.
  EXPECT_EQ(BuildSourceTree(tree_, project_, nullptr)->Data()->UniqueId, 0);
}

TEST_F(SourceTreeTest, WithoutRecurseOnlyTheSourceFoldersImages) {
  TreeNode* top = BuildSourceTree(tree_, project_, nullptr);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(Texts(*top), (std::vector<std::string>{"A.png", "b photo.JPG", "c.jpeg"}));
  EXPECT_FALSE(top->Data()->HasSubFolders);
}

TEST_F(SourceTreeTest, StoredRecordsAreReadAndExcludedFoldersAreNoSubFolders) {
  project_.Recurse = true;
  test::FakeNodeSource source;
  // Stored records are keyed by a relative folder path ending in a backslash.
  source.Folders["alpha\\"].Excluded = true;
  source.Folders["Zeta\\"].Excluded = true;
  source.Sizes[root_ + "/src/A.png"] = {640, 480};
  TreeNode* top = BuildSourceTree(tree_, project_, &source);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->Item(0)->Data()->Excluded);
  // With both sub folders excluded, the top counts as having none.
  EXPECT_FALSE(top->Data()->HasSubFolders);
  // Item 2 is A.png, after the two folders; its width comes from the size the fake stored.
  EXPECT_EQ(top->Item(2)->Data()->Width, 640);
}

TEST_F(SourceTreeTest, MissingSourceFolderGivesAnEmptyTree) {
  project_.Recurse = true;
  ASSERT_NE(BuildSourceTree(tree_, project_, nullptr), nullptr);
  // A folder that is missing, a path to a file and an empty path each give null and leave the tree
  // empty, even after an earlier build filled it.
  for (const std::string& folder : {root_ + "/missing", root_ + "/src/A.png", std::string()}) {
    project_.SourceFolder = folder;
    EXPECT_EQ(BuildSourceTree(tree_, project_, nullptr), nullptr) << folder;
    EXPECT_EQ(tree_.Count(), 0u);
  }
}

}  // namespace
}  // namespace glx
