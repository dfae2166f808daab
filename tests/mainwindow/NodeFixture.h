#pragma once
// Small project trees for the command tests: nodes with bare records.

#include <memory>
#include <string>

#include "model/project/tree/NodeTree.h"

namespace glx::test {

inline TreeNode* AddRecord(NodeTree& tree, TreeNode* parent, const std::string& text, NodeKind kind,
                           int32_t position = 0, bool excluded = false) {
  TreeNode* node = tree.AddChild(parent, text);
  auto data = std::make_unique<CNodeData>(node);
  data->Kind = kind;
  data->SortIndex = position;
  data->Excluded = excluded;
  node->SetData(std::move(data));
  return node;
}

}  // namespace glx::test
