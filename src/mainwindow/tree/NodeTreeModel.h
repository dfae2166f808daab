#pragma once
// NodeTreeModel: the project's node tree (model/project/tree/NodeTree.h) as the
// folder tree view shows it. The model listens to the tree and turns each of
// its changes into Qt's insert, remove, move and data signals, so the view
// never holds a node that is gone. Each node shows its text and its icon
// pair (the normal icon, and the one shown while the node is selected).
// Section captions may be edited in place while editing is allowed; the
// text typed goes through the edit handler, which decides the caption.

#include <QAbstractItemModel>
#include <QIcon>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "model/project/tree/NodeTree.h"

namespace glx {

class NodeTreeModel : public QAbstractItemModel, public NodeTreeObserver {
  Q_OBJECT

 public:
  explicit NodeTreeModel(NodeTree& tree, QObject* parent = nullptr);
  ~NodeTreeModel() override;

  TreeNode* NodeOf(const QModelIndex& index) const;
  QModelIndex IndexOf(const TreeNode* node) const;

  // A build of the whole tree shows as one reset: meanwhile the views see
  // an empty tree instead of following every node as it is added.
  void BeginRebuild();
  void EndRebuild();

  // In-place editing of section captions.
  void SetEditingAllowed(bool allowed) { editingAllowed_ = allowed; }
  bool EditingAllowed() const { return editingAllowed_; }
  // Given the node and the text typed, changes the node as it sees fit.
  using EditHandler = std::function<void(TreeNode& node, std::string text)>;
  void SetEditHandler(EditHandler handler) { onEdited_ = std::move(handler); }

  // QAbstractItemModel
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // NodeTreeObserver
  void NodesAboutToBeInserted(TreeNode* parent, size_t first, size_t count) override;
  void NodesInserted(TreeNode* parent, size_t first, size_t count) override;
  void NodesAboutToBeRemoved(TreeNode* parent, size_t first, size_t count) override;
  void NodesRemoved(TreeNode* parent, size_t first, size_t count) override;
  void NodeAboutToMove(TreeNode& node, TreeNode* newParent, size_t index) override;
  void NodeMoved(TreeNode& node) override;
  void NodeChanged(TreeNode& node) override;

 private:
  // A row's icons, made once per pair: the view asks for every row it lays
  // out or paints, and making one reads and decodes the picture files.
  QIcon IconPair(int32_t normal, int32_t selected) const;

  NodeTree& tree_;
  bool editingAllowed_ = false;
  bool rebuilding_ = false;
  mutable std::map<std::pair<int32_t, int32_t>, QIcon> icons_;
  EditHandler onEdited_;
  // Qt refuses to announce a move that changes nothing; such a move is
  // then not ended either.
  bool moveAnnounced_ = false;
};

}  // namespace glx
