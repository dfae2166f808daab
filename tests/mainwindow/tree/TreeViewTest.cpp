// The tree's name rule and the caption editors' rule, on plain records.

#include <gtest/gtest.h>

#include "mainwindow/tree/CurrentNode.h"
#include "mainwindow/tree/TreeView.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeTree.h"

namespace glx {
namespace {

// Adds a child under parent with the given text.
TreeNode* Child(NodeTree& tree, TreeNode* parent, const std::string& text) {
  return tree.AddChild(parent, text);
}

// The siblings of second are 1, 2, x_7 and X_1. A clash takes a numbered suffix: "1" becomes
// "1_1". A trailing number is replaced, and x_1 is taken because X_1 matches ignoring case, so
// "x_7" becomes "x_2".
TEST(TreeView, MakeUniqueNameNumbersClashes) {
  NodeTree tree;
  TreeNode* image = tree.AddChild(nullptr, "a.jpg");
  Child(tree, image, "1");
  TreeNode* second = Child(tree, image, "2");
  Child(tree, image, "x_7");
  Child(tree, image, "X_1");
  struct Case {
    std::string name;
    std::string expected;
  };
  for (const Case& c : std::vector<Case>{{"1", "1_1"},
                                         {"2", "2"},  // its own name is no clash
                                         {"x_7", "x_2"},  // x_1 is taken too, ignoring case
                                         {"new", "new"},
                                         {"", "4"},
                                         {"  ", "  "}})
    EXPECT_EQ(FMTreeView::MakeUniqueName(second, c.name), c.expected) << "'" << c.name << "'";
  // An empty name that defaults to a taken number is numbered on.
  TreeNode* fifth = Child(tree, image, "5");
  Child(tree, image, "6");
  // With four children the empty name gave "4". With six children, where "6" is taken, it gives
  // "6_1".
  EXPECT_EQ(FMTreeView::MakeUniqueName(second, ""), "6_1");
  (void)fifth;
  EXPECT_EQ(FMTreeView::MakeUniqueName(image, "1"), "1");  // a top node has no siblings to ask
}

// LoadingBlink advances the counter passed by reference. Starting from 6, the fifth and tenth
// calls return an empty string.
TEST(TreeView, LoadingBlinkShowsFourTicksOfFive) {
  int32_t counter = 6;
  std::string shown;
  for (int tick = 0; tick < 10; ++tick) shown += FMTreeView::LoadingBlink(counter).isEmpty() ? '-' : 'L';
  EXPECT_EQ(shown, "LLLL-LLLL-");
}

TEST(TreeView, CountBuildItemsFollowsExclusion) {
  CProject project;
  NodeTree tree;
  auto add = [&](TreeNode* parent, NodeKind kind, bool excluded) {
    TreeNode* node = tree.AddChild(parent, "n");
    auto data = std::make_unique<CNodeData>(node);
    data->Kind = kind;
    data->Excluded = excluded;
    node->SetData(std::move(data));
    return node;
  };
  // The tree is a root folder holding an image with an excluded section, an excluded image, and an
  // excluded sub-folder holding an image.
  TreeNode* root = add(nullptr, kFolderNode, false);
  TreeNode* image = add(root, kImageNode, false);
  add(image, kSectionNode, true);
  add(root, kImageNode, true);
  TreeNode* sub = add(root, kFolderNode, true);
  add(sub, kImageNode, false);
  int32_t images = 0, folders = 0, excluded = 0;
  FMTreeView::CountBuildItems(images, folders, excluded, *root, false);
  // Only the image directly under the root is counted. The image inside the excluded sub-folder
  // adds to neither images nor excluded.
  EXPECT_EQ(images, 1);
  EXPECT_EQ(folders, 1);  // the excluded sub-folder is not counted
  // The three excluded nodes are the section, the excluded image and the sub-folder.
  EXPECT_EQ(excluded, 3);
}

TEST(CurrentNode, CaptionIsEditableForFoldersOrUserCaptions) {
  struct Case {
    NodeKind kind;
    ThumbnailCaptionKind mode;
    bool fileNameAsCaption;
    bool editable;
  };
  // A caption is editable for a folder, for a user caption, or when FileNameAsCaption is off. Only
  // a generated file-name caption with FileNameAsCaption on is locked.
  for (const Case& c : std::vector<Case>{
           {kImageNode, ThumbnailCaptionKind::FileName, true, false},
           {kSectionNode, ThumbnailCaptionKind::FileNameWithExtension, true, false},
           {kImageNode, ThumbnailCaptionKind::UserCaption, true, true},
           {kImageNode, ThumbnailCaptionKind::FileName, false, true},
           {kFolderNode, ThumbnailCaptionKind::FileName, true, true},
       }) {
    CProject project;
    project.ThumbnailCaption = c.mode;
    project.FileNameAsCaption = c.fileNameAsCaption;
    // The data needs no tree node for this check.
    CNodeData data(nullptr);
    data.Kind = c.kind;
    const CaptionEditState state = GetCaptionEditState(&data, project);
    EXPECT_TRUE(state.HasData);
    EXPECT_EQ(state.Editable, c.editable) << int(c.kind) << " " << int(c.mode);
  }
  // Null data yields HasData false.
  EXPECT_FALSE(GetCaptionEditState(nullptr, CProject()).HasData);
}

TEST(CurrentNode, GeneratedCaptionNamesTheFileAndTheSection) {
  CProject project;
  CNodeData data(nullptr);
  data.Kind = kSectionNode;
  data.BaseName = "a";
  data.Extension = ".jpg";
  data.SetSectionName("2");
  project.CaptionWithExtension = false;
  // A section's caption is the base name followed by its section name in parentheses. The
  // extension is added only when CaptionWithExtension is set, and an image has no section part.
  EXPECT_EQ(GeneratedCaption(data, project), "a (2)");
  project.CaptionWithExtension = true;
  EXPECT_EQ(GeneratedCaption(data, project), "a.jpg (2)");
  data.Kind = kImageNode;
  EXPECT_EQ(GeneratedCaption(data, project), "a.jpg");
}

}  // namespace
}  // namespace glx
