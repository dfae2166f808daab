#include "mainwindow/commands/Exclusion.h"

#include "model/project/tree/BuildImages.h"
#include "model/project/tree/NodeTree.h"

namespace glx {

namespace {

bool IsExcluded(const TreeNode* node) { return node && node->Data() && node->Data()->Excluded; }

}  // namespace

uint32_t FMExclusion::GetState(const TreeNode* current, const std::vector<TreeNode*>& selected) {
  if (current) return static_cast<uint32_t>(IsExcluded(current)) << 16;
  if (selected.size() <= 1) return 0;
  uint32_t excluded = 0;
  for (const TreeNode* node : selected) excluded += IsExcluded(node) ? 1 : 0;
  return (excluded << 16) | (static_cast<uint32_t>(selected.size()) & 0xFFFF);
}

void FMExclusion::Toggle(uint32_t state, TreeNode* current, const std::vector<TreeNode*>& selected,
                         bool shift) {
  const bool exclude = Excludes(state);
  if (current && current->Data()) {
    if (current->Data()->IsFolder()) {
      SetFolderExcluded(*current, exclude, shift);
    } else {
      SetImageExcluded(*current, !current->Data()->Excluded);
    }
    return;
  }
  if (current) return;
  for (TreeNode* node : selected) {
    if (node && node->Data()) SetImageExcluded(*node, exclude);
  }
}

void FMExclusion::SetImageExcluded(TreeNode& node, bool value) {
  node.Data()->Excluded = value;
  SetNodeImage(&node, false);
}

void FMExclusion::SetFolderExcluded(TreeNode& node, bool value, bool recursive) {
  node.Data()->Excluded = value;
  SetNodeImage(&node, false);
  if (!recursive) return;
  for (size_t i = 0; i < node.Count(); ++i) {
    TreeNode& child = *node.Item(i);
    if (!child.Data()) continue;
    if (child.Data()->IsFolder()) {
      SetFolderExcluded(child, value, true);
    } else if (child.Data()->Kind == kImageNode) {
      SetImageExcluded(child, value);
    }
  }
}

}  // namespace glx
