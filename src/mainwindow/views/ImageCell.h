#pragma once
// TImageCtrl: one picture cell of the right-hand pane. It shows its picture
// (centred, or stretched over the cell in the single-image view), a
// caption label the view places, the markers of its image's state in its
// top-left corner (excluded alone; else cropped and rotated), and its
// selection in the highlight colour. Mouse actions become messages to its
// view (AppEvent.h), delivered at once with the cell as sender. The
// single-image cell pans a picture larger than its view and, while the view
// is in crop mode, edits its node's crop rectangle (CropEdit.h).

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "mainwindow/views/CropEdit.h"

class QLabel;

namespace glx {

class CNodeData;
class TScrollViewBase;
class TreeNode;

class TImageCtrl : public QWidget {
  Q_OBJECT

 public:
  // A square cell of side 2 x border + size, reporting to view.
  TImageCtrl(TScrollViewBase* view, int border, int size, QWidget* parent = nullptr);
  ~TImageCtrl() override;

  QLabel& CaptionLabel() const { return *caption_; }
  TreeNode* Node() const { return node_; }
  CNodeData* NodeData() const { return data_; }
  // Lets go of the node (it is leaving the tree); the picture stays.
  void ForgetNode();

  void SetSelected(bool selected);
  bool Selected() const { return selected_; }
  // A picture, its logical size (the pixels of the image it stands for,
  // which may be larger than the picture held) and the caption. A null
  // image clears the picture.
  void SetImage(TreeNode* node, const QImage& image, const QString& caption,
                QSize logicalSize = QSize());
  bool HasPicture() const { return !pixmap_.isNull(); }
  QSize LogicalSize() const { return logical_; }

  // The single-image cell: stretched, pans its view, no thumbnail messages.
  void SetThumbnailCell(bool thumbnail) {
    thumbnailCell_ = thumbnail;
    setMouseTracking(!thumbnail);
  }
  void SetStretch(bool stretch) { stretch_ = stretch; }

  // Repaints the marker corner at once.
  void RefreshFlagArea();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void PaintMarkers(class QPainter& painter) const;
  bool CropEditing() const;
  CropBox NodeCropInCell() const;
  void CropPress(const QPoint& at);
  void CropMove(const QPoint& at);
  void CropRelease();
  void SetZoneCursor();
  void Send(uint32_t msg, uintptr_t wparam, const QPoint& at);

  TScrollViewBase* view_;
  QLabel* caption_;
  TreeNode* node_ = nullptr;
  CNodeData* data_ = nullptr;
  QPixmap pixmap_;
  QSize logical_;
  bool thumbnailCell_ = true;
  bool stretch_ = false;
  bool selected_ = false;
  bool leftDown_ = false;
  bool rightDown_ = false;
  bool panning_ = false;
  QPoint panAnchor_{-1, -1};
  // Crop editing, from a press to its release.
  CropBox crop_;
  CropZone zone_ = CropZone::New;
  QPoint last_{-1, -1};
  bool cropDrag_ = false;
  bool hadCrop_ = false;
};

// Key flags of a mouse event as the view messages carry them: 1 Shift,
// 2 Alt, 4 Ctrl.
uintptr_t KeyFlags(Qt::KeyboardModifiers modifiers);
// x in the low word, y in the high word.
intptr_t PackPoint(const QPoint& at);
QPoint UnpackPoint(intptr_t lparam);

}  // namespace glx
