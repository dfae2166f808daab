/*
 * Tests BuildProjectTree, which fills a NodeTree from the project's source folder, or from stored
 * selected images, and returns the top node. It returns nullptr, leaving the tree empty, when the
 * folder is missing or the scan is stopped. The fixture lays out real files in a scratch folder,
 * among them hidden entries, links, a non-image and a leftover temporary folder. It points the
 * global NodeProject at its project until the destructor closes the project and clears the global.
 * Tests pass no record source, a FakeNodeSource or the opened project itself, and several write
 * records, rebuild, and check what is read back.
 */
#include "model/project/tree/ProjectTree.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "model/project/FakeNodeSource.h"
#include "model/project/tree/NodeRecords.h"
#include "model/project/tree/NodeTree.h"
#include "support/ScratchFolder.h"
#include "model/project/Project.h"

namespace glx {
namespace {

namespace fs = std::filesystem;

class ProjectTreeTest : public ::testing::Test {
 protected:
  ProjectTreeTest() {
    // Of these, the expected listings only ever hold A.png, "b photo.JPG", c.jpeg and Zeta's
    // z.jpg: the text file, the hidden entries and the leftover folder's image never appear.
    for (const char* file : {"src/b photo.JPG", "src/A.png", "src/notes.txt", "src/.hidden.jpg",
                             "src/c.jpeg", "src/Zeta/z.jpg", "src/.git/x.jpg", "outside/o.jpg",
                             "src/Glimmerax~Temp/IMG_001.jpg"})
      Make(file, "pixels");
    fs::create_directories(root_ + "/src/alpha");
    // Both links lead outside the source folder, and neither Out nor link.jpg is expected in any
    // listing.
    fs::create_directory_symlink(root_ + "/outside", root_ + "/src/Out");
    fs::create_symlink(root_ + "/outside/o.jpg", root_ + "/src/link.jpg");
    ::setenv("XDG_RUNTIME_DIR", (root_ + "/run").c_str(), 1);
    // XDG_RUNTIME_DIR now names a folder inside the scratch folder, and that folder is made to
    // exist, so whatever the project puts there stays inside the scratch folder.
    fs::create_directories(root_ + "/run");
    project_.SourceFolder = root_ + "/src";
    project_.ImageSource = ImageSourceKind::WholeFolder;
    NodeProject = &project_;
  }
  ~ProjectTreeTest() override {
    project_.Close();
    NodeProject = nullptr;
  }

  void Make(const std::string& relative, const std::string& content) {
    const fs::path path = root_ + "/" + relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << content;
  }

  // Captions are returned in stored order, so the comparisons check the order as well.
  static std::vector<std::string> Texts(const TreeNode& node) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < node.Count(); ++i) texts.push_back(node.Item(i)->Text());
    return texts;
  }

  // scratch_ is declared first, so it exists before root_ reads its path and is destroyed after
  // project_ and tree_.
  test::ScratchFolder scratch_{"glx-source"};
  const std::string root_ = scratch_.path();
  CProject project_;
  NodeTree tree_;
};

TEST_F(ProjectTreeTest, ListsSubFoldersWithoutHiddenEntriesLinksOrResequencingLeftoversAndNoImagesBesideThem) {
  project_.Recurse = true;
  TreeNode* top = BuildProjectTree(tree_, project_, nullptr);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(tree_.Count(), 1u);
  EXPECT_EQ(top->Text(), "src");
  // "alpha" before "Zeta" shows that letter case is ignored in the order; plain byte order would
  // put "Zeta" first.
  EXPECT_EQ(Texts(*top), (std::vector<std::string>{"alpha", "Zeta"}));
  EXPECT_TRUE(top->Data()->IsFolder());
  EXPECT_TRUE(top->Data()->HasSubFolders);
  EXPECT_TRUE(top->Expanded());

  TreeNode* zeta = top->Item(1);
  EXPECT_FALSE(zeta->Data()->HasSubFolders);
  ASSERT_EQ(zeta->Count(), 1u);
  const CNodeData& z = *zeta->Item(0)->Data();
  EXPECT_EQ(z.Kind, kImageNode);
  // The relative path uses a forward slash and leaves out the source folder.
  EXPECT_EQ(z.GetRelativePath(false), "Zeta/z.jpg");
  EXPECT_EQ(z.GetSourcePath(), root_ + "/src/Zeta/z.jpg");
  // Six is the byte count of "pixels", the content every file was made with.
  EXPECT_EQ(z.FileSize, 6u);
  // Ids run in tree order from 0 after every rebuild.
  EXPECT_EQ(top->Data()->UniqueId, 0);
  EXPECT_EQ(BuildProjectTree(tree_, project_, nullptr)->Data()->UniqueId, 0);
}

TEST_F(ProjectTreeTest, WithoutRecurseOnlyTheSourceFoldersImages) {
  TreeNode* top = BuildProjectTree(tree_, project_, nullptr);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(Texts(*top), (std::vector<std::string>{"A.png", "b photo.JPG", "c.jpeg"}));
  EXPECT_FALSE(top->Data()->HasSubFolders);
  // The extension keeps the file's own letter case.
  EXPECT_EQ(top->Item(1)->Data()->Extension, ".JPG");
}

// Excluded folders do not count as sub-folders, so the images are listed beside them.
TEST_F(ProjectTreeTest, StoredRecordsAreReadAndExcludedFoldersAreNoSubFolders) {
  project_.Recurse = true;
  test::FakeNodeSource source;
  // Folder keys are relative to the source folder and end in a backslash.
  source.Folders["alpha\\"].Excluded = true;
  source.Folders["Zeta\\"].Excluded = true;
  source.Sizes[root_ + "/src/A.png"] = {640, 480};
  TreeNode* top = BuildProjectTree(tree_, project_, &source);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->Item(0)->Data()->Excluded);
  EXPECT_FALSE(top->Data()->HasSubFolders);
  EXPECT_EQ(Texts(*top), (std::vector<std::string>{"alpha", "Zeta", "A.png", "b photo.JPG", "c.jpeg"}));
  EXPECT_EQ(top->Item(2)->Data()->Width, 640);

  // One sub-folder still included is enough to leave the images out.
  source.Folders["Zeta\\"].Excluded = false;
  top = BuildProjectTree(tree_, project_, &source);
  EXPECT_TRUE(top->Data()->HasSubFolders);
  EXPECT_EQ(Texts(*top), (std::vector<std::string>{"alpha", "Zeta"}));
}

TEST_F(ProjectTreeTest, ImagesLeftOutBesideSubFoldersKeepTheirRecords) {
  // The project is opened with an empty name; the test expects that to succeed and then reads and
  // writes records through the project.
  ASSERT_TRUE(project_.Open(""));
  TreeNode* image = BuildProjectTree(tree_, project_, &project_)->Item(0);
  ASSERT_EQ(image->Text(), "A.png");
  const std::string key = image->Data()->GetKey();
  image->Data()->Excluded = true;
  TreeNode* section = tree_.AddChild(image, "Detail");
  auto record = std::make_unique<CNodeData>(section);
  record->Init(kSectionNode, &project_, {image->Data()->GetSourcePath(), "A.png", 6});
  record->SetSectionName("Detail");
  section->SetData(std::move(record));
  ASSERT_TRUE(project_.WriteTree(tree_.GetFirstNode()));
  const std::string caption = key + std::string(kCaptionRecord);
  project_.WriteNodeRecord(caption, "Kept");

  project_.Recurse = true;
  // With Recurse, the images beside sub-folders drop out of the tree, and writing that tree back
  // is the step that could lose A.png's records.
  TreeNode* top = BuildProjectTree(tree_, project_, &project_);
  ASSERT_EQ(Texts(*top), (std::vector<std::string>{"alpha", "Zeta"}));
  ASSERT_TRUE(project_.WriteTree(top));

  project_.Recurse = false;
  image = BuildProjectTree(tree_, project_, &project_)->Item(0);
  ASSERT_EQ(image->Text(), "A.png");
  EXPECT_TRUE(image->Data()->Excluded);
  EXPECT_EQ(Texts(*image), (std::vector<std::string>{"Detail"}));
  // The excluded flag, the section child and the caption record all come back once the image is
  // listed again.
  EXPECT_EQ(project_.ReadNodeRecord(caption), "Kept");
}

TEST_F(ProjectTreeTest, StoppedScanLeavesAnEmptyTreeAndAsksNoMore) {
  project_.Recurse = true;
  // For each limit the callback is asked exactly allowed + 1 times: the first false answer stops
  // the scan, empties the tree and asks nothing more.
  for (int allowed : {0, 1, 4}) {
    int asked = 0;
    EXPECT_EQ(BuildProjectTree(tree_, project_, nullptr, [&] { return ++asked <= allowed; }),
              nullptr);
    EXPECT_EQ(tree_.Count(), 0u);
    EXPECT_EQ(asked, allowed + 1) << allowed;
  }
  int asked = 0;
  ASSERT_NE(BuildProjectTree(tree_, project_, nullptr, [&] { return ++asked > 0; }), nullptr);
  EXPECT_GT(asked, 8);  // once per entry read or added
}

TEST_F(ProjectTreeTest, MissingSourceFolderGivesAnEmptyTree) {
  project_.Recurse = true;
  // A first build fills the tree, so the empty counts that follow show that each failed build
  // clears it.
  ASSERT_NE(BuildProjectTree(tree_, project_, nullptr), nullptr);
  // A missing folder, a file and an empty name each fail.
  for (const std::string& folder : {root_ + "/missing", root_ + "/src/A.png", std::string()}) {
    project_.SourceFolder = folder;
    EXPECT_EQ(BuildProjectTree(tree_, project_, nullptr), nullptr) << folder;
    EXPECT_EQ(tree_.Count(), 0u);
  }
}

TEST_F(ProjectTreeTest, AnImagesStoredSectionsBecomeItsChildren) {
  ASSERT_TRUE(project_.Open(""));
  TreeNode* image = BuildProjectTree(tree_, project_, &project_)->Item(0);
  ASSERT_EQ(image->Text(), "A.png");
  TreeNode* section = tree_.AddChild(image, "Detail");
  auto record = std::make_unique<CNodeData>(section);
  record->Init(kSectionNode, &project_, {image->Data()->GetSourcePath(), "A.png", 6});
  record->SetSectionName("Detail");
  section->SetData(std::move(record));
  // The written sections are what the rebuild below reads back as the image's child.
  project_.WriteSections(*image);

  image = BuildProjectTree(tree_, project_, &project_)->Item(0);
  ASSERT_EQ(Texts(*image), (std::vector<std::string>{"Detail"}));
  EXPECT_EQ(image->Item(0)->Data()->Kind, kSectionNode);
  // The header reads, not the listing, give the file sizes, a file that is
  // no image included.
  EXPECT_EQ(image->Data()->FileSize, 6u);
  EXPECT_EQ(image->Item(0)->Data()->FileSize, 6u);
}

// An exhibit folder inside the source folder holds what builds made of the
// photos: listing it would build thumbnails of the thumbnails, one folder
// deeper each time. It is left out, whichever path names it.
TEST_F(ProjectTreeTest, TheExhibitFolderInsideTheSourceIsNoSourceFolder) {
  project_.Recurse = true;
  Make("src/web/gtn~z.jpg", "pixels");
  fs::create_directory_symlink(root_ + "/src/web", root_ + "/web link");
  // The exhibit folder is named directly, through a link from outside, and with a trailing slash;
  // each spelling must still leave "web" and its image out.
  for (const std::string& exhibit : {root_ + "/src/web", root_ + "/web link", root_ + "/src/web/"}) {
    SCOPED_TRACE(exhibit);
    project_.ExhibitFolder = exhibit;
    TreeNode* top = BuildProjectTree(tree_, project_, nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(Texts(*top), (std::vector<std::string>{"alpha", "Zeta"}));
  }
}

TEST_F(ProjectTreeTest, SelectedImagesHangBelowATopNamedByThePageTitle) {
  ASSERT_TRUE(project_.Open(""));
  project_.ImageSource = ImageSourceKind::SelectedImages;
  project_.PageTitle = "Holiday";
  // gone.jpg names no existing file and is expected to be dropped, which leaves two children.
  for (const std::string& path : {root_ + "/src/Zeta/z.jpg", root_ + "/gone.jpg", root_ + "/src/A.png"}) {
    TImageData data;
    data.SetSourcePath(path);
    // Each record is keyed by the file name after the last slash.
    project_.WriteImageData(path.substr(path.find_last_of('/') + 1), data);
  }
  BuildProjectTree(tree_, project_, &project_);
  // Built again (a refresh): the same images.
  TreeNode* top = BuildProjectTree(tree_, project_, &project_);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->Text(), "Holiday");
  EXPECT_TRUE(top->Data()->IsFolder());
  // In the order of the records' ids, which follows their keys' hashes.
  std::vector<std::string> texts = Texts(*top);
  // Sorting takes the order out of the comparison.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"A.png", "z.jpg"}));
  // Each child's caption is expected to be the end of its record's source path.
  for (size_t i = 0; i < top->Count(); ++i)
    EXPECT_TRUE(top->Item(i)->Data()->GetSourcePath().ends_with(top->Item(i)->Text()));
}

}  // namespace
}  // namespace glx
