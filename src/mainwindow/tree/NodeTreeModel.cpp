/*
 * Presents the project's NodeTree through Qt's item-model interface with one column. Each index
 * carries its TreeNode pointer, so index and parent are resolved through the node's Item, Index
 * and Parent. As the tree's observer, the model turns each insert, remove, move and change into
 * the matching begin/end calls. During a rebuild it detaches, reports no rows and ends with a
 * single reset. Icons are made once per (normal, selected) pair and cached, and in-place edits are
 * handed to the edit handler.
 */
#include "mainwindow/tree/NodeTreeModel.h"

#include <QIcon>

#include "gui/pictures/Pictures.h"
#include "model/project/tree/NodeData.h"

namespace glx {
namespace {

int Row(size_t index) { return static_cast<int>(index); }

QIcon MakeIconPair(int32_t normal, int32_t selected) {
  QIcon icon = TreeIcon(normal);
  // The selected picture is added only when it is valid and differs from the normal one; each of
  // its sizes is copied in under QIcon::Selected.
  if (selected >= 0 && selected != normal)
    for (const QSize& size : TreeIcon(selected).availableSizes())
      icon.addPixmap(TreeIcon(selected).pixmap(size), QIcon::Selected);
  return icon;
}



}  // namespace

NodeTreeModel::NodeTreeModel(NodeTree& tree, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree) {
  // The model observes the tree from construction on; the destructor detaches it, so the tree
  // never calls a model that no longer exists.
  tree_.SetObserver(this);
}

NodeTreeModel::~NodeTreeModel() { tree_.SetObserver(nullptr); }

QIcon NodeTreeModel::IconPair(int32_t normal, int32_t selected) const {
  // A negative index means no icon, and it is never cached.
  if (normal < 0) return {};
  // try_emplace inserts an empty icon only for a new pair, and only then is the icon built.
  auto [it, added] = icons_.try_emplace({normal, selected});
  if (added) it->second = MakeIconPair(normal, selected);
  return it->second;
}

void NodeTreeModel::BeginRebuild() {
  beginResetModel();
  rebuilding_ = true;
  // Detaching after beginResetModel keeps the tree's inserts during the build from turning into
  // row signals inside the reset.
  tree_.SetObserver(nullptr);
}

void NodeTreeModel::EndRebuild() {
  tree_.SetObserver(this);
  // rebuilding_ is cleared before endResetModel, because views ask rowCount again as the reset
  // ends.
  rebuilding_ = false;
  endResetModel();
}

TreeNode* NodeTreeModel::NodeOf(const QModelIndex& index) const {
  return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex NodeTreeModel::IndexOf(const TreeNode* node) const {
  if (!node) return {};
  // The row is the node's place among its siblings; the pointer is cast to non-const because Qt
  // stores a plain pointer.
  return createIndex(Row(node->Index()), 0, const_cast<TreeNode*>(node));
}

QModelIndex NodeTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column != 0 || row >= rowCount(parent)) return {};
  const TreeNode* owner = NodeOf(parent);
  // An invalid parent means the top level, whose rows come from the tree itself.
  return createIndex(row, 0, owner ? owner->Item(row) : tree_.Item(row));
}

QModelIndex NodeTreeModel::parent(const QModelIndex& child) const {
  const TreeNode* node = NodeOf(child);
  return node ? IndexOf(node->Parent()) : QModelIndex();
}

int NodeTreeModel::rowCount(const QModelIndex& parent) const {
  // While rebuilding, every parent reports zero rows, so views see an empty tree.
  if (rebuilding_ || (parent.isValid() && parent.column() != 0)) return 0;
  const TreeNode* node = NodeOf(parent);
  return Row(node ? node->Count() : tree_.Count());
}

int NodeTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant NodeTreeModel::data(const QModelIndex& index, int role) const {
  const TreeNode* node = NodeOf(index);
  if (!node) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return QString::fromStdString(node->Text());
    case Qt::DecorationRole:
      return IconPair(node->ImageIndex(), node->SelectedIndex());
    default:
      return {};
  }
}

bool NodeTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  TreeNode* node = NodeOf(index);
  // No dataChanged is emitted here; views learn of the change through NodeChanged when the tree
  // reports it.
  if (!node || role != Qt::EditRole || !onEdited_) return false;
  onEdited_(*node, value.toString().toStdString());
  return true;
}

Qt::ItemFlags NodeTreeModel::flags(const QModelIndex& index) const {
  const TreeNode* node = NodeOf(index);
  if (!node) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Only sections may be edited, and only while editing is allowed.
  if (editingAllowed_ && node->Data() && node->Data()->Kind == kSectionNode)
    flags |= Qt::ItemIsEditable;
  // Images and sections are dragged within their folder (manual order).
  if (node->Data() && !node->Data()->IsFolder()) flags |= Qt::ItemIsDragEnabled;
  return flags;
}

void NodeTreeModel::NodesAboutToBeInserted(TreeNode* parent, size_t first, size_t count) {
  // The rows run from first to first + count - 1; for example, 3 nodes at 5 take rows 5 to 7.
  beginInsertRows(IndexOf(parent), Row(first), Row(first + count - 1));
}

void NodeTreeModel::NodesInserted(TreeNode*, size_t, size_t) { endInsertRows(); }

void NodeTreeModel::NodesAboutToBeRemoved(TreeNode* parent, size_t first, size_t count) {
  beginRemoveRows(IndexOf(parent), Row(first), Row(first + count - 1));
}

void NodeTreeModel::NodesRemoved(TreeNode*, size_t, size_t) { endRemoveRows(); }

void NodeTreeModel::NodeAboutToMove(TreeNode& node, TreeNode* newParent, size_t index) {
  const QModelIndex from = IndexOf(node.Parent());
  // Qt's result is kept, because NodeMoved must call endMoveRows only when this returned true.
  moveAnnounced_ = beginMoveRows(from, Row(node.Index()), Row(node.Index()), IndexOf(newParent),
                                 Row(index));
}

void NodeTreeModel::NodeMoved(TreeNode&) {
  if (moveAnnounced_) endMoveRows();
  moveAnnounced_ = false;
}

void NodeTreeModel::NodeChanged(TreeNode& node) {
  const QModelIndex index = IndexOf(&node);
  // Only the node's own single cell is reported as changed.
  Q_EMIT dataChanged(index, index);
}

}  // namespace glx
