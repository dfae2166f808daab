#pragma once
// The project's folder tree as the model and the build engines walk it: nodes
// with their children in order, a text, an owned node record, icon indices
// and an expanded flag. The GUI shows it through its own item model, which
// listens as the tree's observer; every change of structure or of a node is
// reported, before and after, on the thread that makes it (the main thread:
// engines only read the tree and write fields of the records).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/project/tree/NodeData.h"

namespace glx {

class NodeTree;

class TreeNode {
 public:
  TreeNode(const TreeNode&) = delete;
  TreeNode& operator=(const TreeNode&) = delete;

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  // The node's record, owned by the node; null when it has none.
  CNodeData* Data() const { return data_.get(); }
  void SetData(std::unique_ptr<CNodeData> data);

  // Null for a node at the top of the tree.
  TreeNode* Parent() const;
  // 0 at the top of the tree.
  int32_t Level() const;
  size_t Count() const { return children_.size(); }
  TreeNode* Item(size_t index) const { return children_[index].get(); }
  // The node's position among its parent's children.
  size_t Index() const { return index_; }
  TreeNode* GetFirstChild() const { return children_.empty() ? nullptr : Item(0); }
  TreeNode* GetNextSibling() const;
  TreeNode* GetPrevSibling() const;
  NodeTree& Tree() const { return *tree_; }

  int32_t ImageIndex() const { return imageIndex_; }
  int32_t SelectedIndex() const { return selectedIndex_; }
  void SetImages(int32_t image, int32_t selected);
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool expanded);

 private:
  friend class NodeTree;
  TreeNode(NodeTree* tree, TreeNode* parent, std::string text)
      : tree_(tree), parent_(parent), text_(std::move(text)) {}
  void Changed();
  // Positions kept in the nodes, so that a view asking for a node's row
  // does not search its siblings.
  void Renumber(size_t from);

  NodeTree* tree_;
  TreeNode* parent_;  // the tree's hidden root for a top node
  size_t index_ = 0;
  std::vector<std::unique_ptr<TreeNode>> children_;
  std::string text_;
  std::unique_ptr<CNodeData> data_;
  int32_t imageIndex_ = -1;
  int32_t selectedIndex_ = -1;
  bool expanded_ = false;
};

// Told of every change of a NodeTree. A null parent is the top of the tree.
class NodeTreeObserver {
 public:
  virtual ~NodeTreeObserver() = default;
  virtual void NodesAboutToBeInserted(TreeNode* parent, size_t first, size_t count) {}
  virtual void NodesInserted(TreeNode* parent, size_t first, size_t count) {}
  virtual void NodesAboutToBeRemoved(TreeNode* parent, size_t first, size_t count) {}
  virtual void NodesRemoved(TreeNode* parent, size_t first, size_t count) {}
  // node leaves its place for position index among newParent's children
  // (counted before it leaves).
  virtual void NodeAboutToMove(TreeNode& node, TreeNode* newParent, size_t index) {}
  virtual void NodeMoved(TreeNode& node) {}
  // Text, record, icons or expanded flag.
  virtual void NodeChanged(TreeNode& node) {}
};

class NodeTree {
 public:
  NodeTree();
  ~NodeTree();
  NodeTree(const NodeTree&) = delete;
  NodeTree& operator=(const NodeTree&) = delete;

  // The observer (one, or null); it must outlive its registration.
  void SetObserver(NodeTreeObserver* observer) { observer_ = observer; }

  // Top nodes.
  size_t Count() const { return root_->Count(); }
  TreeNode* Item(size_t index) const { return root_->Item(index); }
  TreeNode* GetFirstNode() const { return root_->GetFirstChild(); }

  // A new last child of parent (null: a new top node).
  TreeNode* AddChild(TreeNode* parent, std::string text);
  // A new child at index (at most the child count).
  TreeNode* InsertChild(TreeNode* parent, size_t index, std::string text);
  // Deletes the node, its sub-tree and their records.
  void Delete(TreeNode* node);
  void Clear();
  // Moves the node with its sub-tree to position index among newParent's
  // children, counted before it leaves; newParent must not lie inside it.
  void MoveTo(TreeNode* node, TreeNode* newParent, size_t index);

 private:
  friend class TreeNode;
  TreeNode* Own(TreeNode* parent) const { return parent ? parent : root_.get(); }
  TreeNode* Shown(TreeNode* parent) const { return parent == root_.get() ? nullptr : parent; }

  std::unique_ptr<TreeNode> root_;
  NodeTreeObserver* observer_ = nullptr;
};

}  // namespace glx
