#pragma once
// TSorter: the order of a folder's images, alphabetical (automatic sorting)
// or the user's own (manual sorting, kept in every image's SortIndex).
// Folders always come before images and sections. The rule is the core's
// (CNodeOrder, which the build driver follows too); the sorter gives it the
// user's locale for names. The sorts move the nodes of the project's tree;
// the window then re-arranges the grid.

#include <cstdint>
#include <string>

#include "model/project/tree/NodeOrder.h"

namespace glx {

class CNodeData;
class NodeTree;
class TreeNode;

class TSorter {
 public:
  static constexpr int kByText = CNodeOrder::kByText;
  static constexpr int kByPosition = CNodeOrder::kByPosition;

  // < 0 when a comes first, 0 when either has no record (or for an
  // unknown mode), > 0 when b comes first.
  static int CompareNodes(const TreeNode& a, const TreeNode& b, int mode);
  static int ComparePositions(const CNodeData& a, const CNodeData& b);
  // The texts as a person reads them: the user's locale (Qt's default
  // locale), without regard to case, so "Église" stands beside "Eglise".
  static int CompareNodeText(const TreeNode& a, const TreeNode& b);
  static int CompareNames(const std::string& a, const std::string& b);

  // Every node's children in mode's order, the whole tree. By position,
  // siblings sharing a position first get distinct ones in their present
  // order, so the comparison stays free of side effects.
  static void SortTree(NodeTree& tree, int mode);

  // Numbers the image and section children of node and of every node below
  // it 0, 1, 2 ... in their position order (Normalize) or text order
  // (ResetManualOrder).
  static void NormalizePositions(TreeNode& node);
  static void ResetManualOrder(TreeNode& node);

  // node takes position among its image and section siblings; those
  // between its old and new position shift by one to make room.
  static void MoveTo(TreeNode& node, int32_t position);

  // Where dragged goes when dropped on target: target's place among its
  // image and section siblings, so folder siblings never shift it; -1
  // (refused) unless both are images or sections of the same parent.
  static int32_t DropPosition(const TreeNode& dragged, const TreeNode* target);
};

}  // namespace glx
