/*
 * Tests FMExclusion over small node trees. GetState sums up the current node or the selected
 * thumbnails, and Toggle takes that state together with the same node and selection and sets the
 * Excluded flags and the tree icons.
 */
#include "mainwindow/commands/Exclusion.h"

#include <gtest/gtest.h>

#include "NodeFixture.h"
#include "model/project/tree/BuildImages.h"

namespace glx {
namespace {

using test::AddRecord;

// The members initialise in declaration order, each AddRecord using the nodes made before it: top
// holds a.jpg and sub, sub holds b.jpg, and b.jpg holds the section b_1.
struct Folder {
  NodeTree tree;
  TreeNode* top = AddRecord(tree, nullptr, "top", kFolderNode);
  TreeNode* image = AddRecord(tree, top, "a.jpg", kImageNode);
  TreeNode* sub = AddRecord(tree, top, "sub", kFolderNode);
  TreeNode* subImage = AddRecord(tree, sub, "b.jpg", kImageNode);
  TreeNode* section = AddRecord(tree, subImage, "b_1", kSectionNode);
};

TEST(Exclusion, FolderWithoutShiftOnlyItselfWithShiftEverythingBelow) {
  for (bool shift : {false, true}) {
    SCOPED_TRACE(shift);
    Folder f;
    // A folder alone, with no thumbnail selection, gives state 0.
    const uint32_t state = FMExclusion::GetState(f.top, {});
    EXPECT_EQ(state, 0u);
    // Without shift, only top is excluded; with shift, everything below is excluded too, apart
    // from sections.
    FMExclusion::Toggle(state, f.top, {}, shift);
    EXPECT_TRUE(f.top->Data()->Excluded);
    EXPECT_EQ(f.top->ImageIndex(), kExcludedIcon);
    EXPECT_EQ(f.image->Data()->Excluded, shift);
    EXPECT_EQ(f.sub->Data()->Excluded, shift);
    EXPECT_EQ(f.subImage->Data()->Excluded, shift);
    // The image's icon stays -1 when it is left alone and becomes kExcludedIcon when excluded.
    EXPECT_EQ(f.subImage->ImageIndex(), shift ? kExcludedIcon : -1);
    // Sections follow their image only in a build.
    EXPECT_FALSE(f.section->Data()->Excluded);

    // A fresh state makes the second toggle undo the first, and top's icon returns to the closed
    // folder.
    FMExclusion::Toggle(FMExclusion::GetState(f.top, {}), f.top, {}, shift);
    EXPECT_FALSE(f.top->Data()->Excluded);
    EXPECT_FALSE(f.subImage->Data()->Excluded);
    EXPECT_EQ(f.top->ImageIndex(), kFolderClosedIcon);
  }
}

TEST(Exclusion, SelectedThumbnailsAllTakeOneChoice) {
  struct Case {
    int excludedBefore;
    uint32_t state;
    bool excludedAfter;
  };
  // As the cases read, the low bits hold the number selected (3) and the bits from 16 up hold the
  // number excluded. With none excluded, all three become excluded; with one or all three
  // excluded, all three become included.
  for (const Case c : {Case{0, 3u, true}, Case{1, (1u << 16) | 3u, false}, Case{3, (3u << 16) | 3u, false}}) {
    SCOPED_TRACE(c.excludedBefore);
    NodeTree tree;
    TreeNode* top = AddRecord(tree, nullptr, "top", kFolderNode);
    std::vector<TreeNode*> selected;
    for (int i = 0; i < 3; ++i) {
      // The first excludedBefore images start excluded.
      selected.push_back(AddRecord(tree, top, std::to_string(i), kImageNode, i, i < c.excludedBefore));
    }
    const uint32_t state = FMExclusion::GetState(nullptr, selected);
    EXPECT_EQ(state, c.state);
    FMExclusion::Toggle(state, nullptr, selected, false);
    for (TreeNode* node : selected) EXPECT_EQ(node->Data()->Excluded, c.excludedAfter);
  }
}

TEST(Exclusion, OneImageFlipsItsOwnFlagWhateverTheState) {
  for (bool excluded : {false, true}) {
    NodeTree tree;
    TreeNode* image = AddRecord(tree, nullptr, "a.jpg", kImageNode, 0, excluded);
    // A stale state that says the opposite.
    FMExclusion::Toggle(excluded ? 0u : (1u << 16), image, {}, false);
    EXPECT_EQ(image->Data()->Excluded, !excluded);
  }
}

TEST(Exclusion, OneSelectedThumbnailCountsAsNoSelection) {
  NodeTree tree;
  TreeNode* image = AddRecord(tree, nullptr, "a.jpg", kImageNode, 0, true);
  // One selected thumbnail gives the same state as no selection.
  EXPECT_EQ(FMExclusion::GetState(nullptr, {image}), 0u);
  EXPECT_EQ(FMExclusion::GetState(nullptr, {}), 0u);
}

}  // namespace
}  // namespace glx
