#pragma once
// CNodeOrder: the order of a folder's children in the project tree. Folders
// come first, then the images and sections, either by name (automatic
// sorting) or by each one's SortIndex (the user's manual order, stored in
// the project). The window's sorter and the headless build driver both
// arrange the tree through it, so a build lists a folder's images in the
// order the window shows them.

#include <cstdint>
#include <string>

namespace glx {

class CNodeData;
class CProject;
class NodeTree;
class TreeNode;

class CNodeOrder {
 public:
  static constexpr int kByText = 0;
  static constexpr int kByPosition = 1;

  // Two names in the order a person reads them: < 0, 0 or > 0. The window
  // passes the user's locale; the order by position needs none.
  using NameCompare = int (*)(const std::string& a, const std::string& b);

  // < 0 when a comes first, 0 when either has no record (or for an unknown
  // mode), > 0 when b comes first. names is used by kByText only.
  static int CompareNodes(const TreeNode& a, const TreeNode& b, int mode, NameCompare names);
  static int ComparePositions(const CNodeData& a, const CNodeData& b);

  // Every node's children in mode's order, the whole tree. By position,
  // siblings sharing a position first get distinct ones in their present
  // order, so the comparison stays free of side effects.
  static void SortTree(NodeTree& tree, int mode, NameCompare names);

  // Numbers the image and section children of node and of every node below
  // it 0, 1, 2 ... in their position order (NormalizePositions) or name
  // order (ResetManualOrder).
  static void NormalizePositions(TreeNode& node);
  static void ResetManualOrder(TreeNode& node, NameCompare names);

  // node takes position among its image and section siblings; those
  // between its old and new position shift by one to make room.
  static void MoveTo(TreeNode& node, int32_t position);

  // Where dragged goes when dropped on target: target's place among its
  // image and section siblings, so folder siblings never shift it; -1
  // (refused) unless both are images or sections of the same parent.
  static int32_t DropPosition(const TreeNode& dragged, const TreeNode* target);

  // A tree just read from the folders in the order project keeps: in manual
  // order the stored positions, numbered afresh; in automatic order the
  // tree stays in the order it was read (A to Z).
  static void ApplyStoredOrder(NodeTree& tree, const CProject& project);
};

}  // namespace glx
