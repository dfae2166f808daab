/*
 * Filters drag events on the tree's viewport. When a drag enters, the view's current node is
 * remembered. Each move is accepted only where TSorter::DropPosition gives a position. On the
 * drop, the Move callback is called and the view is kept from moving any rows itself.
 */
#include "mainwindow/tree/TreeDrag.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QTreeView>

#include "mainwindow/tree/NodeTreeModel.h"
#include "mainwindow/tree/Sorter.h"

namespace glx {

TreeDrag::TreeDrag(QTreeView& view, NodeTreeModel& model, Move move)
    : QObject(&view), view_(view), model_(model), move_(std::move(move)) {
  // The filter is a child of the view, so it is destroyed along with the view.
  view_.viewport()->installEventFilter(this);
}

int TreeDrag::DropIndex(const QPoint& point) const {
  if (!dragNode_) return -1;
  return TSorter::DropPosition(*dragNode_, model_.NodeOf(view_.indexAt(point)));
}

bool TreeDrag::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      // Drags from anywhere but this view are refused and consumed.
      if (drag->source() != &view_) {
        drag->ignore();
        return true;
      }
      // The dragged node is the view's current node when the drag enters; later moves reuse it.
      if (event->type() == QEvent::DragEnter) dragNode_ = model_.NodeOf(view_.currentIndex());
      drag->setAccepted(DropIndex(drag->position().toPoint()) >= 0);
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      // The position is recomputed at the drop point; a drop from another source gives -1.
      const int position = drop->source() == &view_ ? DropIndex(drop->position().toPoint()) : -1;
      TreeNode* node = dragNode_;
      // Cleared before the move, so the next drag starts with no node.
      dragNode_ = nullptr;
      if (position >= 0) {
        view_.clearSelection();
        move_(node, position);
        // The moved node becomes current again at its new index.
        view_.setCurrentIndex(model_.IndexOf(node));
      }
      // IgnoreAction keeps the view from removing the dragged row itself; accepting the drop ends
      // the drag here.
      drop->setDropAction(Qt::IgnoreAction);
      drop->accept();
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace glx
