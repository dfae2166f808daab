/*
 * Tests TSorter on small node trees built with AddRecord. Text order puts folders first, then
 * images by name ignoring case. Position order sorts images by SortIndex and renumbers them 0 to
 * n-1. MoveTo and DropPosition shift one image among its image siblings, and NormalizePositions
 * and ResetManualOrder renumber every folder. Each test builds a fresh NodeTree, changes
 * positions, then calls SortTree so that Order and Positions read the sorted result.
 */
#include "mainwindow/tree/Sorter.h"

#include <gtest/gtest.h>

#include <vector>

#include "NodeFixture.h"

namespace glx {
namespace {

using test::AddRecord;

// Joins the children's texts with single spaces, e.g. "a b d c", so one string compares the whole
// order.
std::string Order(const TreeNode& parent) {
  std::string texts;
  for (size_t i = 0; i < parent.Count(); ++i) texts += (i ? " " : "") + parent.Item(i)->Text();
  return texts;
}

// Collects only the image children's SortIndex, in child order. Folders are skipped so their own
// positions, such as the 7 in the move test, stay out of the 0 to n-1 check.
std::vector<int32_t> Positions(const TreeNode& parent) {
  std::vector<int32_t> positions;
  for (size_t i = 0; i < parent.Count(); ++i) {
    if (!parent.Item(i)->Data()->IsFolder()) positions.push_back(parent.Item(i)->Data()->SortIndex);
  }
  return positions;
}

TEST(Sorter, AutomaticShowsFoldersFirstThenImagesByNameIgnoringCase) {
  NodeTree tree;
  TreeNode* top = AddRecord(tree, nullptr, "top", kFolderNode);
  AddRecord(tree, top, "b.jpg", kImageNode, 0);
  AddRecord(tree, top, "Zoo", kFolderNode);
  AddRecord(tree, top, "A.jpg", kImageNode, 1);
  TreeNode* sub = AddRecord(tree, top, "album", kFolderNode);
  AddRecord(tree, sub, "y.jpg", kImageNode, 0);
  AddRecord(tree, sub, "X.jpg", kImageNode, 1);
  TSorter::SortTree(tree, TSorter::kByText);
  EXPECT_EQ(Order(*top), "album Zoo A.jpg b.jpg");
  EXPECT_EQ(Order(*sub), "X.jpg y.jpg");
}

// The tie between a and b, both at 0, keeps their insertion order, so the order is a, b, d (1), c
// (2), renumbered 0 to 3.
TEST(Sorter, ByPositionMakesTiesDistinctInTheirPresentOrder) {
  NodeTree tree;
  TreeNode* top = AddRecord(tree, nullptr, "top", kFolderNode);
  AddRecord(tree, top, "c", kImageNode, 2);
  AddRecord(tree, top, "a", kImageNode, 0);
  AddRecord(tree, top, "b", kImageNode, 0);
  AddRecord(tree, top, "d", kImageNode, 1);
  TSorter::SortTree(tree, TSorter::kByPosition);
  EXPECT_EQ(Order(*top), "a b d c");
  EXPECT_EQ(Positions(*top), (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST(Sorter, MovesShiftTheImagesBetweenBothWays) {
  struct Case {
    size_t from;
    int32_t to;
    const char* order;
  };
  // from is a child index that counts the folder at 0, while to is an image position. For {3, 1},
  // c (position 2) goes to position 1 and b shifts down: "a c b d". {2, 1} moves b to the position
  // it already has, so nothing changes.
  for (const Case c : {Case{3, 1, "sub a c b d"}, Case{1, 3, "sub b c d a"}, Case{2, 1, "sub a b c d"},
                       Case{4, 0, "sub d a b c"}}) {
    SCOPED_TRACE(c.order);
    NodeTree tree;
    TreeNode* top = AddRecord(tree, nullptr, "top", kFolderNode);
    // A folder sibling ahead of the images keeps its own position.
    TreeNode* sub = AddRecord(tree, top, "sub", kFolderNode, 7);
    for (const char* name : {"a", "b", "c", "d"}) {
      // Count() - 1 is taken before each add, and sub is already counted, so a=0, b=1, c=2, d=3.
      AddRecord(tree, top, name, kImageNode, static_cast<int32_t>(top->Count() - 1));
    }
    TSorter::MoveTo(*top->Item(c.from), c.to);
    TSorter::SortTree(tree, TSorter::kByPosition);
    EXPECT_EQ(Order(*top), c.order);
    EXPECT_EQ(Positions(*top), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(sub->Data()->SortIndex, 7);
  }
}

TEST(Sorter, DropsCountImageSiblingsOnlyAndStayWithinOneParent) {
  NodeTree tree;
  TreeNode* top = AddRecord(tree, nullptr, "top", kFolderNode);
  TreeNode* excluded = AddRecord(tree, top, "excluded", kFolderNode, 0, true);
  TreeNode* other = AddRecord(tree, top, "other", kFolderNode);
  TreeNode* a = AddRecord(tree, top, "a", kImageNode, 0);
  TreeNode* b = AddRecord(tree, top, "b", kImageNode, 1);
  TreeNode* c = AddRecord(tree, top, "c", kImageNode, 2);
  TreeNode* elsewhere = AddRecord(tree, other, "x", kImageNode, 0);
  EXPECT_EQ(TSorter::DropPosition(*c, a), 0);
  EXPECT_EQ(TSorter::DropPosition(*a, c), 2);
  EXPECT_EQ(TSorter::DropPosition(*c, b), 1);
  for (const TreeNode* refused : {static_cast<const TreeNode*>(nullptr), static_cast<const TreeNode*>(c),
                                  static_cast<const TreeNode*>(excluded), static_cast<const TreeNode*>(elsewhere)})
    EXPECT_EQ(TSorter::DropPosition(*c, refused), -1);
  // A short upward move beside the folders takes effect.
  TSorter::MoveTo(*c, TSorter::DropPosition(*c, b));
  TSorter::SortTree(tree, TSorter::kByPosition);
  // Both folders still sort ahead of the images, excluded or not, and c now sits at b's former
  // position 1.
  EXPECT_EQ(Order(*top), "excluded other a c b");
}

TEST(Sorter, NormalizeAndResetRenumberEveryFolder) {
  NodeTree tree;
  TreeNode* top = AddRecord(tree, nullptr, "top", kFolderNode);
  TreeNode* sub = AddRecord(tree, top, "sub", kFolderNode);
  TreeNode* b = AddRecord(tree, sub, "b", kImageNode, 9);
  TreeNode* a = AddRecord(tree, sub, "a", kImageNode, 40);
  TreeNode* c = AddRecord(tree, sub, "C", kImageNode, 5);

  // Renumbering follows the current SortIndex order: C (5) becomes 0, b (9) becomes 1, a (40)
  // becomes 2.
  TSorter::NormalizePositions(*top);
  EXPECT_EQ(c->Data()->SortIndex, 0);
  EXPECT_EQ(b->Data()->SortIndex, 1);
  EXPECT_EQ(a->Data()->SortIndex, 2);

  // After the reset, position order follows the names ignoring case, giving "a b C".
  TSorter::ResetManualOrder(*top);
  TSorter::SortTree(tree, TSorter::kByPosition);
  EXPECT_EQ(Order(*sub), "a b C");
  EXPECT_EQ(Positions(*sub), (std::vector<int32_t>{0, 1, 2}));
}

TEST(Sorter, CompareNodesWithoutRecordOrUnknownModeIsZero) {
  NodeTree tree;
  TreeNode* bare = tree.AddChild(nullptr, "bare");
  TreeNode* image = AddRecord(tree, nullptr, "a", kImageNode, 0);
  TreeNode* folder = AddRecord(tree, nullptr, "z", kFolderNode, 5);
  // A node with no record compares equal to anything. A folder comes before an image (-1 here, and
  // 1 from the other side under position mode), and an unknown mode such as 7 gives 0.
  EXPECT_EQ(TSorter::CompareNodes(*bare, *image, TSorter::kByText), 0);
  EXPECT_EQ(TSorter::CompareNodes(*folder, *image, TSorter::kByText), -1);
  EXPECT_EQ(TSorter::CompareNodes(*image, *folder, TSorter::kByPosition), 1);
  EXPECT_EQ(TSorter::CompareNodes(*image, *image, 7), 0);
}

}  // namespace
}  // namespace glx
