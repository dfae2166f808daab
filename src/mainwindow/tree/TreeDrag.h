#pragma once
// TreeDrag: dragging an image or section of the folder tree to another
// place among its siblings, under manual sorting (the tree allows drags
// only then). Installed on the tree's viewport; the drop is handed on as a
// move to a position in the manual order.

#include <QObject>
#include <functional>

class QTreeView;

namespace glx {

class NodeTreeModel;
class TreeNode;

class TreeDrag : public QObject {
  Q_OBJECT

 public:
  using Move = std::function<void(TreeNode* node, int position)>;
  TreeDrag(QTreeView& view, NodeTreeModel& model, Move move);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The drop position for the node under point; -1 when refused.
  int DropIndex(const QPoint& point) const;

  QTreeView& view_;
  NodeTreeModel& model_;
  Move move_;
  TreeNode* dragNode_ = nullptr;
};

}  // namespace glx
