/*
 * Tests GetBuildImages and SetNodeImage on a small node tree. GetBuildImages fills a list with the
 * records to build from a starting node, marks their BuildFlag, moves the node reference to the
 * containing folder, and leaves the folder's largest child size. The fixture uses FakeNodeSource
 * for image sizes and sets the global NodeProject for the test's lifetime. SetNodeImage picks a
 * node's icons from its record's kind, exclusion, highlight and expansion.
 */
#include <gtest/gtest.h>

#include "FakeNodeSource.h"
#include "model/project/Project.h"
#include "model/project/tree/BuildImages.h"

namespace glx {
namespace {

using test::AddNode;
using test::FakeNodeSource;

// A folder "f" with a sub-folder, three images (b excluded) and sections:
//   f/ sub/, a.jpg (a1, a2 excluded), b.jpg excluded (b1), c.jpg
class BuildImagesTest : public ::testing::Test {
 protected:
  // NodeProject points at the fixture's project, and TearDown clears it again before the project
  // is destroyed.
  void SetUp() override {
    NodeProject = &project;
    // Pixel sizes for the image paths under the source root. The expected largest size below is
    // measured from these.
    source.Sizes = {{"/src/f/a.jpg", {3000, 2000}},
                    {"/src/f/b.jpg", {1000, 4000}},
                    {"/src/f/c.jpg", {2000, 3000}}};
    folder = AddNode(tree, nullptr, kFolderNode, "f", &source);
    AddNode(tree, folder, kFolderNode, "f/sub", &source);
    a = Image("a.jpg");
    a1 = Section(a, "a1", false);
    a2 = Section(a, "a2", true);
    b = Image("b.jpg");
    // b is excluded after it is made, so its section b1 is still added under it.
    b->Data()->Excluded = true;
    b1 = Section(b, "b1", false);
    c = Image("c.jpg");
  }
  void TearDown() override { NodeProject = nullptr; }

  // Adds an image node below the folder "f", initialised from the fake source.
  TreeNode* Image(const std::string& name) {
    return AddNode(tree, folder, kImageNode, "f/" + name, &source);
  }
  // A section takes its parent image's path as its own and shows its section name as its text.
  TreeNode* Section(TreeNode* image, const std::string& name, bool excluded) {
    TreeNode* node = AddNode(tree, image, kSectionNode, image->Data()->GetRelativePath(false),
                             &source, name);
    node->Data()->SetSectionName(name);
    node->Data()->Excluded = excluded;
    return node;
  }
  // Node texts are used so the expected lists can be written as plain strings.
  std::vector<std::string> Names(const std::vector<CNodeData*>& list) {
    std::vector<std::string> names;
    for (const CNodeData* d : list) names.push_back(d->Node->Text());
    return names;
  }

  CProject project;
  FakeNodeSource source;
  NodeTree tree;
  TreeNode *folder, *a, *a1, *a2, *b, *b1, *c;
};

TEST_F(BuildImagesTest, FolderTakesItsImagesAndSectionsInTreeOrder) {
  // Flags are cleared first, so the checks below prove that GetBuildImages sets them.
  for (TreeNode* n : {a, a1, b, b1, c}) n->Data()->BuildFlag = false;
  // The list starts with a stray entry, and the expected result shows that the list is emptied
  // before it is filled.
  std::vector<CNodeData*> list{nullptr};
  TreeNode* node = folder;
  GetBuildImages(list, node);
  // Starting at the folder leaves the node on the folder.
  EXPECT_EQ(node, folder);
  // Sections of the excluded image b are built all the same.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"f/a.jpg", "a1", "b1", "f/c.jpg"}));
  for (TreeNode* n : {a, a1, b1, c}) EXPECT_TRUE(n->Data()->BuildFlag) << n->Text();
  // The excluded image b is neither listed nor flagged, even though its section is.
  EXPECT_FALSE(b->Data()->BuildFlag);
  // Largest display sizes: a 600 x 400, c 400 x 600; sections share a's size.
  EXPECT_EQ(folder->Data()->GetMaxChildSize(), (PixelSize{600, 600}));
}

TEST_F(BuildImagesTest, SingleImageOrSectionStandsAlone) {
  const struct {
    TreeNode* start;
    std::vector<std::string> list;
  } cases[] = {
      {a, {"f/a.jpg"}}, {a1, {"a1"}}, {c, {"f/c.jpg"}}, {b, {}}, {a2, {}}, {b1, {"b1"}},
  };
  for (const auto& each : cases) {
    TreeNode* node = each.start;
    std::vector<CNodeData*> list;
    GetBuildImages(list, node);
    // Starting at an image or a section moves the node reference up to the containing folder.
    EXPECT_EQ(node, folder) << each.start->Text();
    EXPECT_EQ(Names(list), each.list) << each.start->Text();
    // The folder's largest size is still measured over all its images.
    EXPECT_EQ(folder->Data()->GetMaxChildSize(), (PixelSize{600, 600}));
  }
}

// A node with no folder above it, or with no record at all, empties the list and leaves the node
// where it was.
TEST_F(BuildImagesTest, ImageWithoutFolderOrRecordGivesNothing) {
  NodeTree loose;
  TreeNode* lone = AddNode(loose, nullptr, kImageNode, "x.jpg");
  TreeNode* bare = loose.AddChild(nullptr, "no record");
  std::vector<CNodeData*> list{nullptr};
  for (TreeNode* start : {lone, bare}) {
    TreeNode* node = start;
    GetBuildImages(list, node);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(node, start);
  }
}

// The expected icons are: a node without a record gets none; an excluded image shows the excluded
// icon in both slots; images and sections show the highlighted icon when selected, and in both
// slots when highlighted; folders follow their expanded state.
TEST_F(BuildImagesTest, NodeIconsFollowTheRecord) {
  TreeNode* bare = tree.AddChild(folder, "no record");
  const struct {
    TreeNode* node;
    bool highlighted;
    bool expanded;
    int32_t image, selected;
  } cases[] = {
      {bare, false, false, kNoIcon, kNoIcon},
      {b, true, false, kExcludedIcon, kExcludedIcon},
      {a, false, false, kImageIcon, kImageHighlightedIcon},
      {a, true, false, kImageHighlightedIcon, kImageHighlightedIcon},
      {a1, false, false, kImageIcon, kImageHighlightedIcon},
      {folder, false, false, kFolderClosedIcon, kFolderClosedIcon},
      {folder, false, true, kFolderOpenIcon, kFolderOpenIcon},
  };
  for (const auto& c : cases) {
    // The expanded state is set before SetNodeImage runs, because folder icons depend on it.
    c.node->SetExpanded(c.expanded);
    SetNodeImage(c.node, c.highlighted);
    EXPECT_EQ(c.node->ImageIndex(), c.image) << c.node->Text();
    EXPECT_EQ(c.node->SelectedIndex(), c.selected) << c.node->Text();
  }
  // A null node must be accepted; the test only requires that this call returns.
  SetNodeImage(nullptr, true);
}

}  // namespace
}  // namespace glx
