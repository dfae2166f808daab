/*
 * Shows one image in a scroll view, either fitted into the viewport or at a fixed scale with
 * scroll bars. One image cell is used throughout: it is attached to the content widget while an
 * image shows and detached when cleared. Layout reruns on each resize and on each change of mode.
 * Clicks on the image are relabelled and forwarded to the owner.
 */
#include "mainwindow/SingleImageView.h"

#include <QLabel>
#include <QScrollBar>

#include "mainwindow/ImageCell.h"
#include "mainwindow/ImageFit.h"

namespace glx {
namespace {

constexpr int kFitMargin = 4;

}  // namespace

ImageScrollView::ImageScrollView(QObject* owner, CProject* project, QWidget* parent)
    : TScrollViewBase(owner, project, parent), cell_(new TImageCtrl(this, 0, 10)) {
  setObjectName("ImageScrollView");
  cell_->SetThumbnailCell(false);
  cell_->SetStretch(true);
}

ImageScrollView::~ImageScrollView() { delete cell_; }

void ImageScrollView::SetHBitmap(TreeNode* node, const QImage& picture, QSize logicalSize) {
  cell_->SetImage(node, picture, QString(), logicalSize);
  // Attaching to Content() is what lets layout place the cell: both SetImagePos paths return early
  // while the cell has no parent.
  cell_->setParent(Content());
  cell_->show();
  TextLabel().hide();
}

void ImageScrollView::ClearImage() {
  // Layout is switched off while the cell is cleared and detached, so a resize event arriving
  // meanwhile does not run SetImagePos.
  layoutEnabled_ = false;
  cell_->SetImage(nullptr, QImage(), QString());
  cell_->hide();
  cell_->setParent(nullptr);
  layoutEnabled_ = true;
  update();
}

void ImageScrollView::SetScaleMode(e_ScaleMode mode) {
  // The same mode again causes no relayout.
  if (mode == mode_) return;
  mode_ = mode;
  SetImagePos();
}

void ImageScrollView::SetImagePos() {
  if (mode_ == e_ScaleMode::Fixed)
    SetImagePosScaled();
  else
    SetImagePosToFit();
}

void ImageScrollView::SetImagePosToFit() {
  const QSize size = cell_->LogicalSize();
  // There is nothing to fit without an attached cell, or when either side of the image is below 1.
  if (!cell_->parentWidget() || size.width() < 1 || size.height() < 1) return;
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Content()->resize(viewport()->size());
  const int parentWidth = parentWidget() ? parentWidget()->width() : width();
  cell_->setGeometry(CalcPosToFit(viewport()->rect(), size, kFitMargin, parentWidth));
}

void ImageScrollView::SetImagePosScaled() {
  if (!cell_->parentWidget()) return;
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  const QRect place = CalcPosScaled(cell_->LogicalSize(), Scale, viewport()->size());
  // An empty rectangle from CalcPosScaled leaves the content and the cell as they were.
  if (place.isEmpty()) return;
  // Content grows to the scaled image but never below the viewport, so the scroll bars range over
  // the whole image.
  Content()->resize(viewport()->size().expandedTo(place.size()));
  cell_->setGeometry(place);
}

TreeNode* ImageScrollView::SelectedTreeNode() const { return cell_->Node(); }

void ImageScrollView::resizeEvent(QResizeEvent* event) {
  TScrollViewBase::resizeEvent(event);
  if (layoutEnabled_) SetImagePos();
}

void ImageScrollView::OnImageLeftClick(TMessage& message) {
  message.Msg = wm::view::kFullImageLeftClick;
  if (owner_) message = SendAppMessage(owner_, message);
}

void ImageScrollView::OnImageRightClick(TMessage& message) {
  message.Msg = wm::view::kFullImageRightClick;
  if (owner_) message = SendAppMessage(owner_, message);
}

void ImageScrollView::OnImageLeftDblClick(TMessage& message) {
  // Unlike the single clicks, the message id is kept; only WParam is set before forwarding.
  message.WParam = 128;
  if (owner_) message = SendAppMessage(owner_, message);
}

}  // namespace glx
