/*
 * Tests NodeTree, which owns TreeNode children in order under a null top level. These tests check
 * indices, levels, sibling links and MoveTo, whose target index is counted before the node leaves
 * its old place. A recording observer checks that each insert, remove and move is reported as a
 * before/after pair carrying the parent, first index and count, and that each actual change to a
 * node is reported. A final test checks that a node owns its CNodeData and that the data points
 * back to the node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/project/tree/NodeTree.h"

namespace glx {
namespace {

// Records every notification as a line of text.
class RecordingObserver : public NodeTreeObserver {
 public:
  // One line per notification, in the order received.
  std::vector<std::string> Events;

  void NodesAboutToBeInserted(TreeNode* parent, size_t first, size_t count) override {
    Log("insert?", parent, first, count);
  }
  void NodesInserted(TreeNode* parent, size_t first, size_t count) override {
    Log("insert!", parent, first, count);
  }
  void NodesAboutToBeRemoved(TreeNode* parent, size_t first, size_t count) override {
    Log("remove?", parent, first, count);
  }
  void NodesRemoved(TreeNode* parent, size_t first, size_t count) override {
    Log("remove!", parent, first, count);
  }
  void NodeAboutToMove(TreeNode& node, TreeNode* newParent, size_t index) override {
    Events.push_back("move? " + node.Text() + " " + Name(newParent) + " " + std::to_string(index));
  }
  void NodeMoved(TreeNode& node) override { Events.push_back("move! " + node.Text()); }
  void NodeChanged(TreeNode& node) override { Events.push_back("changed " + node.Text()); }

 private:
  // Top-level operations have a null parent and are logged as "top".
  static std::string Name(TreeNode* node) { return node ? node->Text() : "top"; }
  void Log(const char* what, TreeNode* parent, size_t first, size_t count) {
    Events.push_back(std::string(what) + " " + Name(parent) + " " + std::to_string(first) + "+" +
                     std::to_string(count));
  }
};

// The children's texts in order, checking that each knows its position.
std::string Children(const TreeNode& node) {
  std::string out;
  for (size_t i = 0; i < node.Count(); ++i) {
    // Index must agree with the node's real position after every insert, move and delete.
    EXPECT_EQ(node.Item(i)->Index(), i) << node.Item(i)->Text();
    out += (i ? "," : "") + node.Item(i)->Text();
  }
  return out;
}

TEST(NodeTree, KeepsChildrenInOrderWithLevelsAndSiblings) {
  NodeTree tree;
  TreeNode* root = tree.AddChild(nullptr, "root");
  TreeNode* b = tree.AddChild(root, "b");
  TreeNode* a = tree.InsertChild(root, 0, "a");
  TreeNode* c = tree.AddChild(root, "c");
  TreeNode* deep = tree.AddChild(b, "deep");
  EXPECT_EQ(Children(*root), "a,b,c");
  EXPECT_EQ(tree.GetFirstNode(), root);
  EXPECT_EQ(root->Parent(), nullptr);
  EXPECT_EQ(deep->Parent(), b);
  EXPECT_EQ(root->Level(), 0);
  EXPECT_EQ(deep->Level(), 2);
  EXPECT_EQ(b->Index(), 1u);
  EXPECT_EQ(a->GetNextSibling(), b);
  EXPECT_EQ(c->GetNextSibling(), nullptr);
  EXPECT_EQ(a->GetPrevSibling(), nullptr);
  EXPECT_EQ(root->GetNextSibling(), nullptr);

  // With a, b, c, index 3 is counted before a leaves, so a ends up last.
  tree.MoveTo(a, root, 3);  // to the end, counted before it leaves
  EXPECT_EQ(Children(*root), "b,c,a");
  tree.MoveTo(deep, root, 0);
  EXPECT_EQ(Children(*root), "deep,b,c,a");
  EXPECT_EQ(b->Count(), 0u);
  EXPECT_EQ(deep->Level(), 1);
  tree.MoveTo(a, root, 1);  // back towards the front
  EXPECT_EQ(Children(*root), "deep,a,b,c");
  // A null parent moves c to the top level. Index 1 puts it after root.
  tree.MoveTo(c, nullptr, 1);
  EXPECT_EQ(tree.Count(), 2u);
  EXPECT_EQ(c->Parent(), nullptr);
  EXPECT_EQ(c->Index(), 1u);
  EXPECT_EQ(Children(*root), "deep,a,b");

  tree.Delete(a);
  EXPECT_EQ(Children(*root), "deep,b");
  tree.Clear();
  EXPECT_EQ(tree.Count(), 0u);
  EXPECT_EQ(tree.GetFirstNode(), nullptr);
}

TEST(NodeTree, ObserverHearsBeforeAndAfterEveryChange) {
  NodeTree tree;
  RecordingObserver observer;
  tree.SetObserver(&observer);
  TreeNode* root = tree.AddChild(nullptr, "root");
  TreeNode* x = tree.AddChild(root, "x");
  tree.AddChild(root, "y");
  x->SetText("x2");
  x->SetImages(7, 6);
  // The same values again cause no "changed" report.
  x->SetImages(7, 6);  // no change, no report
  x->SetExpanded(true);
  x->SetData(std::make_unique<CNodeData>(x));
  tree.MoveTo(x, root, 2);
  tree.Delete(x);
  tree.Clear();
  // SetText, SetImages, SetExpanded and SetData each report one change. After the move, y, x
  // leaves x at index 1, hence "remove? root 1+1". Clearing reports only the top-level root, not
  // each descendant.
  const std::vector<std::string> expected = {
      "insert? top 0+1", "insert! top 0+1", "insert? root 0+1", "insert! root 0+1",
      "insert? root 1+1", "insert! root 1+1", "changed x2",     "changed x2",
      "changed x2",      "changed x2",      "move? x2 root 2", "move! x2",
      "remove? root 1+1", "remove! root 1+1", "remove? top 0+1", "remove! top 0+1"};
  EXPECT_EQ(observer.Events, expected);
}

TEST(NodeTree, NodesOwnTheirRecords) {
  NodeTree tree;
  TreeNode* node = tree.AddChild(nullptr, "n");
  EXPECT_EQ(node->Data(), nullptr);
  EXPECT_EQ(node->ImageIndex(), -1);
  EXPECT_FALSE(node->Expanded());
  auto data = std::make_unique<CNodeData>(node);
  CNodeData* raw = data.get();
  node->SetData(std::move(data));
  EXPECT_EQ(node->Data(), raw);
  // Setting the data makes the node own it, and the data's Node points back at that node.
  EXPECT_EQ(raw->Node, node);
  EXPECT_EQ(&node->Tree(), &tree);
}

}  // namespace
}  // namespace glx
