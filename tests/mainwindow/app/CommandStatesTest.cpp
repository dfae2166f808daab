/*
 * Checks the command-state and selection-flag computations on their own, without a window: which
 * controls each kind of context enables, and which marker flags a node gathers from itself and the
 * nodes beneath it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "mainwindow/app/CommandStates.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"

namespace glx {
namespace {

// Turns the list of control states into a map keyed by control name so each row can look its
// control up; at() throws on a name that is not there, so a control dropped from the list fails
// the test.
std::map<std::string, bool> States(const CommandContext& context) {
  std::map<std::string, bool> states;
  for (const CommandState& state : ComputeCommandStates(context))
    states[std::string(state.Control)] = state.Enabled;
  return states;
}

TEST(CommandStates, FollowProjectLoadAndSelection) {
  CommandContext none;
  CommandContext folder{.ProjectOpen = true};
  CommandContext image{.ProjectOpen = true, .CurrentIsImage = true, .SingleImageVisible = true};
  CommandContext several{.ProjectOpen = true, .SeveralSelected = true, .FixedScaleTicked = true};
  CommandContext loading{.ProjectOpen = true, .TreeLoading = true};
  // Each row gives one control's expected enabled state in the five contexts, in the order none,
  // folder, image, several, loading; a loading tree disables every listed control, even those that
  // are enabled with no project open.
  struct Row {
    const char* control;
    bool none, folder, image, several, loading;
  };
  const Row rows[] = {
      {"tbbSave", false, true, true, true, false},
      {"mnuBuild", false, true, true, true, false},
      {"actAddImages", false, true, true, true, false},
      {"cbxImageScale", false, false, false, true, false},
      {"tbbCrop", false, false, true, false, false},
      {"tbbSection", false, false, true, false, false},
      {"tbbRemoveImage", false, false, true, true, false},
      {"actRemoveImages", false, false, true, true, false},
      {"actFileOpen", true, true, true, true, false},
      {"mnuTools", true, true, true, true, false},
  };
  const auto s0 = States(none), s1 = States(folder), s2 = States(image), s3 = States(several),
             s4 = States(loading);
  for (const Row& row : rows) {
    EXPECT_EQ(s0.at(row.control), row.none) << row.control << " no project";
    EXPECT_EQ(s1.at(row.control), row.folder) << row.control << " folder";
    EXPECT_EQ(s2.at(row.control), row.image) << row.control << " image";
    EXPECT_EQ(s3.at(row.control), row.several) << row.control << " several";
    EXPECT_EQ(s4.at(row.control), row.loading) << row.control << " loading";
  }
}

TEST(SelectionFlags, GatherMarkersBelowTheNode) {
  NodeTree tree;
  TreeNode* root = tree.AddChild(nullptr, "root");
  TreeNode* sub = tree.AddChild(root, "sub");
  TreeNode* plain = tree.AddChild(root, "plain.jpg");
  TreeNode* cropped = tree.AddChild(sub, "cropped.jpg");
  TreeNode* section = tree.AddChild(cropped, "section");
  // Gives the node fresh data of the given kind and returns a raw pointer to it, so the caller can
  // set one marker after the node has taken ownership through SetData.
  auto record = [](TreeNode* node, NodeKind kind) {
    auto data = std::make_unique<CNodeData>(node);
    data->Kind = kind;
    CNodeData* raw = data.get();
    node->SetData(std::move(data));
    return raw;
  };
  record(root, kFolderNode);
  record(sub, kFolderNode);
  record(plain, kImageNode)->Excluded = true;
  record(cropped, kImageNode)->Crop = CropRect{1, 1, 5, 5};
  record(section, kSectionNode)->Rotation = 1;

  EXPECT_EQ(ComputeSelectionFlags(nullptr), 0);
  EXPECT_EQ(ComputeSelectionFlags(plain), selection::kExcluded);
  // sub gathers the markers of cropped and of its child section, but not the exclusion of
  // plain.jpg, which lies beside sub rather than below it.
  EXPECT_EQ(ComputeSelectionFlags(sub),
            selection::kCropped | selection::kSection | selection::kRotated);
  EXPECT_EQ(ComputeSelectionFlags(root), 15);
  // An empty crop (right not above left) marks nothing.
  tree.Item(0)->Item(0)->Item(0)->Data()->Crop = CropRect{5, 1, 5, 9};
  EXPECT_EQ(ComputeSelectionFlags(cropped), selection::kSection | selection::kRotated);
}

}  // namespace
}  // namespace glx
