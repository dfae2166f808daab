/*
 * Single-image view: one TImageCtrl cell, stretched to draw its picture over whatever rectangle it
 * is given, placed in the content widget when a picture arrives and detached again when cleared.
 * SetImagePos either fits the cell in the viewport without scroll bars or places it at Scale
 * percent of its logical size with scroll bars, growing the content to hold it. Clicks coming up
 * from the cell are passed to the owner as full-image messages. In crop mode, a left-button drag
 * started anywhere in the view is forwarded to the cell, its press clamped to the cell's edge.
 */
#include "mainwindow/views/SingleImageView.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "mainwindow/views/ImageCell.h"
#include "mainwindow/views/ImageFit.h"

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

// The cell is deleted explicitly because ClearImage can leave it without a parent, where Qt's
// deletion of children would not reach it.
ImageScrollView::~ImageScrollView() { delete cell_; }

void ImageScrollView::SetHBitmap(TreeNode* node, const QImage& picture, QSize logicalSize) {
  cell_->SetImage(node, picture, QString(), logicalSize);
  // Moving the cell back into the content makes it placeable again, since the positioning methods
  // skip a cell without a parent.
  cell_->setParent(Content());
  cell_->show();
  TextLabel().hide();
}

void ImageScrollView::ShowLoading(TreeNode* node) {
  // Clearing first detaches the cell; the node set afterwards keeps it hidden and unparented,
  // while SelectedTreeNode already reports the node.
  ClearImage();
  cell_->SetImage(node, QImage(), QString());
  TextLabel().hide();
}

void ImageScrollView::ClearImage() {
  // Layout is suspended while the cell is detached, so a resize arriving meanwhile does not try to
  // place it.
  layoutEnabled_ = false;
  cell_->SetImage(nullptr, QImage(), QString());
  cell_->hide();
  cell_->setParent(nullptr);
  layoutEnabled_ = true;
  update();
}

void ImageScrollView::SetScaleMode(e_ScaleMode mode) {
  // An unchanged mode does no layout, so a caller that changes Scale must call SetImagePos itself.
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
  // Nothing is placed while the cell is detached or has no size, as it has while loading.
  if (!cell_->parentWidget() || size.width() < 1 || size.height() < 1) return;
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The content is made exactly the viewport's size, so nothing scrolls in fit mode.
  Content()->resize(viewport()->size());
  const int parentWidth = parentWidget() ? parentWidget()->width() : width();
  cell_->setGeometry(CalcPosToFit(viewport()->rect(), size, kFitMargin, parentWidth));
}

void ImageScrollView::SetImagePosScaled() {
  if (!cell_->parentWidget()) return;
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  const QRect place = CalcPosScaled(cell_->LogicalSize(), Scale, viewport()->size());
  // An empty placement leaves the cell and the content as they were.
  if (place.isEmpty()) return;
  // The content grows to at least the placed size: an 800x600 viewport with a 1600x1200 placement
  // gives 1600x1200 content; a 400x300 placement leaves it at 800x600.
  Content()->resize(viewport()->size().expandedTo(place.size()));
  cell_->setGeometry(place);
}

TreeNode* ImageScrollView::SelectedTreeNode() const { return cell_->Node(); }

void ImageScrollView::resizeEvent(QResizeEvent* event) {
  TScrollViewBase::resizeEvent(event);
  // Resizes are ignored while ClearImage has layout disabled.
  if (layoutEnabled_) SetImagePos();
}

void ImageScrollView::OnImageLeftClick(TMessage& message) {
  // The message type is rewritten so the owner can tell a click on the full image from one on a
  // thumbnail; the reply is copied back.
  message.Msg = wm::view::kFullImageLeftClick;
  if (owner_) message = SendAppMessage(owner_, message);
}

void ImageScrollView::OnImageRightClick(TMessage& message) {
  message.Msg = wm::view::kFullImageRightClick;
  if (owner_) message = SendAppMessage(owner_, message);
}

void ImageScrollView::OnImageLeftDblClick(TMessage& message) {
  // Unlike the single clicks, the type stays as it is; only WParam changes before the message goes
  // on.
  message.WParam = 128;
  if (owner_) message = SendAppMessage(owner_, message);
}

}  // namespace glx

namespace glx {

void ImageScrollView::ForwardToCell(QEvent::Type type, QPoint point, const QMouseEvent& original) {
  // The new event is in the cell's coordinates, with its global position mapped from the cell and
  // the button state copied; sendEvent delivers it before returning.
  QMouseEvent event(type, point, cell_->mapToGlobal(point), original.button(), original.buttons(),
                    original.modifiers());
  QApplication::sendEvent(cell_, &event);
}

void ImageScrollView::mousePressEvent(QMouseEvent* event) {
  TScrollViewBase::mousePressEvent(event);
  // The base class accepts the press first; forwarding needs crop mode, the left button and a cell
  // that is shown.
  if (!CropMode || event->button() != Qt::LeftButton || !cell_->parentWidget()) return;
  const QPoint at = cell_->mapFrom(viewport(), event->position().toPoint());
  // The press is clamped to the cell's rectangle: in a 200x100 cell, (-30, 50) becomes (0, 50) and
  // (250, 120) becomes (200, 100).
  const QPoint edge(std::clamp(at.x(), 0, cell_->width()), std::clamp(at.y(), 0, cell_->height()));
  // From here on, moves and the left release go to the cell until that release.
  forwarding_ = true;
  ForwardToCell(QEvent::MouseButtonPress, edge, *event);
}

void ImageScrollView::mouseMoveEvent(QMouseEvent* event) {
  if (!forwarding_) return TScrollViewBase::mouseMoveEvent(event);
  // Moves are not clamped, so the cell can receive points outside itself.
  ForwardToCell(QEvent::MouseMove, cell_->mapFrom(viewport(), event->position().toPoint()), *event);
}

void ImageScrollView::mouseReleaseEvent(QMouseEvent* event) {
  // Releases of other buttons go to the base class; a forwarded left release skips it, so the
  // owner gets no button-up message for the crop drag.
  if (!forwarding_ || event->button() != Qt::LeftButton) return TScrollViewBase::mouseReleaseEvent(event);
  forwarding_ = false;
  ForwardToCell(QEvent::MouseButtonRelease, cell_->mapFrom(viewport(), event->position().toPoint()),
                *event);
}

}  // namespace glx
