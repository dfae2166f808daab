#pragma once
// ImageScrollView: one image in the right-hand pane, fitted into the view
// or at a fixed scale with scroll bars, on one stretched cell that pans
// itself. The cell holds a picture no larger than the screen needs, while
// its logical size stays the image's own pixel size.

#include <QImage>

#include "mainwindow/views/ScrollView.h"

namespace glx {

class TImageCtrl;

enum class e_ScaleMode : uint8_t { Fit = 0, Fixed = 1 };

class ImageScrollView : public TScrollViewBase {
  Q_OBJECT

 public:
  ImageScrollView(QObject* owner, CProject* project, QWidget* parent = nullptr);
  ~ImageScrollView() override;

  // Shows the node's image: the picture to show, and the image's own size.
  void SetHBitmap(TreeNode* node, const QImage& picture, QSize logicalSize);
  // The node's image is on its way: the cell stands for the node, without a
  // picture or a size, out of sight until SetHBitmap.
  void ShowLoading(TreeNode* node);
  void ClearImage();
  void SetScaleMode(e_ScaleMode mode);
  e_ScaleMode ScaleMode() const { return mode_; }
  // Percent of the image's own size, for the fixed scale.
  int Scale = 100;
  void SetImagePos();
  void SetImagePosToFit();
  void SetImagePosScaled();

  TImageCtrl& Cell() const { return *cell_; }
  TreeNode* SelectedTreeNode() const override;

 protected:
  void OnImageLeftClick(TMessage& message) override;
  void OnImageLeftDblClick(TMessage& message) override;
  void OnImageRightClick(TMessage& message) override;
  void OnImageLBtnDown(TMessage&) override {}
  void resizeEvent(QResizeEvent* event) override;
  // A press beside the picture starts a crop rectangle at its nearest edge.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Hands a mouse event over to the cell at point (view coordinates).
  void ForwardToCell(QEvent::Type type, QPoint point, const QMouseEvent& original);
  bool forwarding_ = false;
  e_ScaleMode mode_ = e_ScaleMode::Fit;
  TImageCtrl* cell_;
};

}  // namespace glx
