/*
 * Orders the tree's siblings: folders always come before images and sections, and only images and
 * sections carry a SortIndex position. SortTree moves nodes in the tree by name text or by
 * position, all the way down from the top nodes. Renumber rewrites positions 0 to n-1 under a
 * node. MoveTo and DropPosition move positions for drag and drop, and ApplyStoredOrder renumbers
 * and then sorts by position when auto sort is off.
 */
#include "model/project/tree/NodeOrder.h"

#include <algorithm>
#include <vector>

#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"

namespace glx {
namespace {

bool IsOrdered(const TreeNode& node) { return node.Data() && !node.Data()->IsFolder(); }

// The children are copied, so the tree can move nodes while the copy is walked.
std::vector<TreeNode*> Children(const TreeNode& node) {
  std::vector<TreeNode*> children;
  for (size_t i = 0; i < node.Count(); ++i) children.push_back(node.Item(i));
  return children;
}

std::vector<TreeNode*> TopNodes(const NodeTree& tree) {
  std::vector<TreeNode*> nodes;
  for (size_t i = 0; i < tree.Count(); ++i) nodes.push_back(tree.Item(i));
  return nodes;
}

// Renumbers the image and section children of node in the order of the
// comparison given, then does the same below every child.
template <typename Less>
void Renumber(TreeNode& node, Less less) {
  std::vector<TreeNode*> ordered;
  for (TreeNode* child : Children(node)) {
    // Grandchildren are numbered before their parent's own children.
    if (child->Count() > 0) Renumber(*child, less);
    if (IsOrdered(*child)) ordered.push_back(child);
  }
  std::stable_sort(ordered.begin(), ordered.end(), less);
  // Positions count only images and sections, so folders among them take no number.
  for (size_t i = 0; i < ordered.size(); ++i) ordered[i]->Data()->SortIndex = static_cast<int32_t>(i);
}

// Siblings sharing a position, in their present order, each take the one
// after the sibling before them.
void MakePositionsDistinct(const std::vector<TreeNode*>& children) {
  std::vector<TreeNode*> withData;
  for (TreeNode* child : children) {
    if (child->Data()) withData.push_back(child);
  }
  // The stable sort keeps tree order for equal positions, so 0, 2, 2, 3 become 0, 2, 3, 4.
  std::stable_sort(withData.begin(), withData.end(), [](const TreeNode* a, const TreeNode* b) {
    return a->Data()->SortIndex < b->Data()->SortIndex;
  });
  for (size_t i = 1; i < withData.size(); ++i) {
    int32_t& position = withData[i]->Data()->SortIndex;
    position = std::max(position, withData[i - 1]->Data()->SortIndex + 1);
  }
}

// Sorts children, the nodes under parent (null: the top nodes), and below.
void SortChildren(NodeTree& tree, TreeNode* parent, std::vector<TreeNode*> children, int mode,
                  CNodeOrder::NameCompare names) {
  if (mode == CNodeOrder::kByPosition) MakePositionsDistinct(children);
  // Children without a record keep their place ahead of the others, so
  // the order stays a strict weak one.
  std::stable_sort(children.begin(), children.end(), [mode, names](const TreeNode* a, const TreeNode* b) {
    if (!a->Data() || !b->Data()) return a->Data() == nullptr && b->Data() != nullptr;
    return CNodeOrder::CompareNodes(*a, *b, mode, names) < 0;
  });
  for (size_t i = 0; i < children.size(); ++i) {
    // A node already at its index is not moved.
    if (children[i]->Index() != i) tree.MoveTo(children[i], parent, i);
  }
  for (TreeNode* child : children) {
    if (child->Count() > 0) SortChildren(tree, child, Children(*child), mode, names);
  }
}

}  // namespace

int CNodeOrder::CompareNodes(const TreeNode& a, const TreeNode& b, int mode, NameCompare names) {
  // Nodes without records compare equal, which leaves their order to the stable sort.
  if (!a.Data() || !b.Data()) return 0;
  if (a.Data()->IsFolder() != b.Data()->IsFolder()) return a.Data()->IsFolder() ? -1 : 1;
  if (mode == kByText) return names(a.Text(), b.Text());
  if (mode == kByPosition) return ComparePositions(*a.Data(), *b.Data());
  // Any other mode gives 0, so stable sorts keep the present order.
  return 0;
}

int CNodeOrder::ComparePositions(const CNodeData& a, const CNodeData& b) {
  return a.SortIndex == b.SortIndex ? 0 : (a.SortIndex < b.SortIndex ? -1 : 1);
}

void CNodeOrder::SortTree(NodeTree& tree, int mode, NameCompare names) {
  SortChildren(tree, nullptr, TopNodes(tree), mode, names);
}

void CNodeOrder::NormalizePositions(TreeNode& node) {
  Renumber(node, [](const TreeNode* a, const TreeNode* b) { return ComparePositions(*a->Data(), *b->Data()) < 0; });
}

void CNodeOrder::ResetManualOrder(TreeNode& node, NameCompare names) {
  // Positions follow the name order; the stable sort keeps equal names in tree order.
  Renumber(node, [names](const TreeNode* a, const TreeNode* b) { return names(a->Text(), b->Text()) < 0; });
}

void CNodeOrder::MoveTo(TreeNode& node, int32_t position) {
  TreeNode* parent = node.Parent();
  // Only the positions change; the node keeps its place in the tree until the next sort.
  if (!parent || !IsOrdered(node)) return;
  const int32_t old = node.Data()->SortIndex;
  for (TreeNode* child : Children(*parent)) {
    if (!IsOrdered(*child)) continue;
    int32_t& p = child->Data()->SortIndex;
    if (child == &node) {
      p = position;
    } else if (position <= old && position <= p && p < old) {
      ++p;
    } else if (position > old && old < p && p <= position) {
      --p;
    }
  }
}

int32_t CNodeOrder::DropPosition(const TreeNode& dragged, const TreeNode* target) {
  // Gives -1 for no target, the dragged node itself, a target under another parent, or a node that
  // has no position.
  if (!target || target == &dragged || !target->Parent() || target->Parent() != dragged.Parent() ||
      !IsOrdered(*target) || !IsOrdered(dragged))
    return -1;
  int32_t position = 0;
  // The target's rank among the ordered siblings before it: with children [folder, image, target]
  // the result is 1.
  for (size_t i = 0; i < target->Index(); ++i) position += IsOrdered(*target->Parent()->Item(i)) ? 1 : 0;
  return position;
}

void CNodeOrder::ApplyStoredOrder(NodeTree& tree, const CProject& project) {
  if (project.AutoSort) return;
  // Only positions below each top node are renumbered.
  for (TreeNode* top : TopNodes(tree)) NormalizePositions(*top);
  // Null names is enough here, as the position mode never calls them.
  SortTree(tree, kByPosition, nullptr);
}

}  // namespace glx
