/*
 * Keeps the node tree as vectors of owned children under a hidden root, with each node's sibling
 * position cached in index_ and refreshed by Renumber after every insert, erase or move. NodeTree
 * makes each structural change and tells the observer before and after it, with the hidden root
 * shown as a null parent; node setters report through Changed.
 */
#include "model/project/tree/NodeTree.h"

#include <algorithm>
#include <cassert>

namespace glx {

void TreeNode::SetText(std::string text) {
  text_ = std::move(text);
  Changed();
}

void TreeNode::SetData(std::unique_ptr<CNodeData> data) {
  data_ = std::move(data);
  Changed();
}

TreeNode* TreeNode::Parent() const { return tree_->Shown(parent_); }

int32_t TreeNode::Level() const {
  int32_t level = 0;
  for (TreeNode* p = Parent(); p; p = p->Parent()) ++level;
  return level;
}

TreeNode* TreeNode::GetNextSibling() const {
  const size_t next = Index() + 1;
  // A top node's parent_ is the hidden root, so its siblings are the other top nodes.
  return next < parent_->Count() ? parent_->Item(next) : nullptr;
}

TreeNode* TreeNode::GetPrevSibling() const {
  const size_t index = Index();
  return index > 0 ? parent_->Item(index - 1) : nullptr;
}

void TreeNode::SetImages(int32_t image, int32_t selected) {
  if (image == imageIndex_ && selected == selectedIndex_) return;
  imageIndex_ = image;
  selectedIndex_ = selected;
  Changed();
}

void TreeNode::SetExpanded(bool expanded) {
  if (expanded == expanded_) return;
  expanded_ = expanded;
  Changed();
}

void TreeNode::Renumber(size_t from) {
  // Only nodes from the insert or erase point on have shifted; earlier positions stand.
  for (size_t i = from; i < children_.size(); ++i) children_[i]->index_ = i;
}

void TreeNode::Changed() {
  if (tree_->observer_) tree_->observer_->NodeChanged(*this);
}

NodeTree::NodeTree() : root_(new TreeNode(this, nullptr, std::string())) {}

NodeTree::~NodeTree() = default;

TreeNode* NodeTree::AddChild(TreeNode* parent, std::string text) {
  return InsertChild(parent, Own(parent)->Count(), std::move(text));
}

TreeNode* NodeTree::InsertChild(TreeNode* parent, size_t index, std::string text) {
  TreeNode* owner = Own(parent);
  assert(index <= owner->Count());
  // The observer gets the caller's parent, null for a top node, while the tree itself works on the
  // hidden root.
  if (observer_) observer_->NodesAboutToBeInserted(parent, index, 1);
  auto& children = owner->children_;
  TreeNode* node = children
                       .insert(children.begin() + static_cast<std::ptrdiff_t>(index),
                               std::unique_ptr<TreeNode>(new TreeNode(this, owner, std::move(text))))
                       ->get();
  owner->Renumber(index);
  if (observer_) observer_->NodesInserted(parent, index, 1);
  return node;
}

void NodeTree::Delete(TreeNode* node) {
  TreeNode* owner = node->parent_;
  const size_t index = node->Index();
  if (observer_) observer_->NodesAboutToBeRemoved(Shown(owner), index, 1);
  // Erasing the owning pointer destroys the node, its sub-tree and their records, so index must be
  // taken before it.
  owner->children_.erase(owner->children_.begin() + static_cast<std::ptrdiff_t>(index));
  owner->Renumber(index);
  if (observer_) observer_->NodesRemoved(Shown(owner), index, 1);
}

void NodeTree::Clear() {
  const size_t count = root_->Count();
  if (count == 0) return;
  if (observer_) observer_->NodesAboutToBeRemoved(nullptr, 0, count);
  root_->children_.clear();
  if (observer_) observer_->NodesRemoved(nullptr, 0, count);
}

void NodeTree::MoveTo(TreeNode* node, TreeNode* newParent, size_t index) {
  TreeNode* from = node->parent_;
  TreeNode* to = Own(newParent);
  // Walking up from the new parent must never meet node, or node would be moved inside itself.
  for (TreeNode* p = to; p; p = p->parent_) assert(p != node);
  assert(index <= to->Count());
  const size_t oldIndex = node->Index();
  if (observer_) observer_->NodeAboutToMove(*node, newParent, index);
  std::unique_ptr<TreeNode> owned = std::move(from->children_[oldIndex]);
  from->children_.erase(from->children_.begin() + static_cast<std::ptrdiff_t>(oldIndex));
  // index counts node among the old children. In the same parent, a later target drops by one once
  // node is out: moving A of A B C D to 3 leaves B C D, and inserting at 2 gives B C A D.
  if (from == to && index > oldIndex) --index;
  owned->parent_ = to;
  to->children_.insert(to->children_.begin() + static_cast<std::ptrdiff_t>(index),
                       std::move(owned));
  // Within one parent, positions change from the lower of the two indices on; across parents, from
  // where node left and from where it arrived.
  from->Renumber(from == to ? std::min(oldIndex, index) : oldIndex);
  if (from != to) to->Renumber(index);
  if (observer_) observer_->NodeMoved(*node);
}

}  // namespace glx
