/*
 * TImageCtrl is one cell of the image views. It paints its picture centred or stretched, a
 * highlight when selected, markers taken from the node's record and, in crop mode on a
 * single-image cell, the crop frame. Clicks are not acted on here: they go to the owning scroll
 * view as messages, with the point packed into 16-bit halves and the modifiers into flag bits.
 * Crop editing runs as hover (zone and cursor), press (crop copied into cell pixels), moves (the
 * record's crop rewritten in image pixels) and release (stored normalised, project marked
 * changed). Dragging a picture larger than the view moves the view's scroll bars.
 */
#include "mainwindow/views/ImageCell.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <map>

#include "gui/pictures/PictureCatalogue.h"
#include "gui/pictures/Pictures.h"
#include "mainwindow/views/ScrollView.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"

namespace glx {
namespace {

// The corner the markers take.
const QRect kFlagArea(0, 0, 28, 14);

// Each bitmap is loaded once per id and kept. The returned reference stays valid because a
// std::map never moves its elements on later insertions.
const QPixmap& Marker(int id) {
  static std::map<int, QPixmap> cache;
  auto found = cache.find(id);
  if (found == cache.end()) found = cache.emplace(id, LoadBitmapResource(id)).first;
  return found->second;
}

// Unrotated and unknown values give 0, which PaintMarkers takes as no marker.
int RotationMarker(int32_t rotation) {
  switch (rotation) {
    case kRotateClockwise: return picture::kRotatedClockwise;
    case kRotateHalf: return picture::kRotatedHalf;
    case kRotateCounterClockwise: return picture::kRotatedCounterClockwise;
    default: return 0;
  }
}

}  // namespace

// Example: Shift with Control gives 5.
uintptr_t KeyFlags(Qt::KeyboardModifiers modifiers) {
  uintptr_t flags = 0;
  if (modifiers & Qt::ShiftModifier) flags |= 1;
  if (modifiers & Qt::AltModifier) flags |= 2;
  if (modifiers & Qt::ControlModifier) flags |= 4;
  return flags;
}

// x takes the low 16 bits and y the high 16. Example: (3, -1) packs to 0xFFFF0003. Coordinates
// beyond the 16-bit range wrap.
intptr_t PackPoint(const QPoint& at) {
  return static_cast<intptr_t>((static_cast<uint32_t>(at.y() & 0xFFFF) << 16) |
                               static_cast<uint32_t>(at.x() & 0xFFFF));
}

// The int16_t casts restore the sign, so 0xFFFF0003 gives back (3, -1).
QPoint UnpackPoint(intptr_t lparam) {
  return QPoint(static_cast<int16_t>(lparam & 0xFFFF), static_cast<int16_t>((lparam >> 16) & 0xFFFF));
}

TImageCtrl::TImageCtrl(TScrollViewBase* view, int border, int size, QWidget* parent)
    : QWidget(parent), view_(view), caption_(new QLabel) {
  setObjectName("ImageCtrl");
  resize(2 * border + size, 2 * border + size);
  // Qt clears the background before painting, so an unselected cell whose picture is smaller than
  // the cell shows no leftover pixels around it.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  caption_->setWordWrap(true);
  caption_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

TImageCtrl::~TImageCtrl() {
  // The caption stands on the view's content beside the cell.
  delete caption_;
}

void TImageCtrl::ForgetNode() {
  node_ = nullptr;
  data_ = nullptr;
}

void TImageCtrl::SetSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  update();
}

void TImageCtrl::SetImage(TreeNode* node, const QImage& image, const QString& caption,
                          QSize logicalSize) {
  node_ = node;
  data_ = node ? node->Data() : nullptr;
  pixmap_ = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
  // The record's crop is kept against this size, which may differ from the pixmap's. An invalid
  // size falls back to the image's own.
  logical_ = logicalSize.isValid() ? logicalSize : image.size();
  caption_->setText(caption);
  update();
}

// repaint draws at once rather than on a later event-loop pass, and only the marker corner.
void TImageCtrl::RefreshFlagArea() {
  if (isVisible()) repaint(kFlagArea);
}

void TImageCtrl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (selected_) painter.fillRect(rect(), QApplication::palette().color(QPalette::Highlight));
  if (!pixmap_.isNull()) {
    if (stretch_) {
      painter.drawPixmap(rect(), pixmap_);
    } else {
      // A picture larger than the cell gets a negative offset and is cut on both sides.
      const QPoint at((width() - pixmap_.width()) / 2, (height() - pixmap_.height()) / 2);
      painter.drawPixmap(at, pixmap_);
    }
  }
  PaintMarkers(painter);
  if (CropEditing()) {
    // The rectangle inverts what it crosses, so it shows on any picture.
    const CropBox r = cropDrag_ ? NormalizeRect(crop_) : NodeCropInCell();
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(QPen(Qt::white, 1));
    // A QRect built from two points includes both, hence the minus one. Right and bottom are
    // capped because a new rectangle follows the raw pointer and may reach past the cell.
    painter.drawRect(QRect(QPoint(r.Left, r.Top), QPoint(std::min(r.Right, width()) - 1,
                                                           std::min(r.Bottom, height()) - 1)));
  }
}

void TImageCtrl::PaintMarkers(QPainter& painter) const {
  if (!data_) return;
  if (data_->Excluded) {
    painter.drawPixmap(0, 0, Marker(picture::kExcluded));
    return;
  }
  if (data_->Crop.Width() > 0 && data_->Crop.Height() > 0)
    painter.drawPixmap(0, 0, Marker(picture::kCropped));
  // The rotation marker sits to the right of the crop marker, offset by its own width.
  if (const int id = RotationMarker(data_->Rotation)) {
    const QPixmap& marker = Marker(id);
    painter.drawPixmap(marker.width(), 0, marker);
  }
}

// Only single-image cells of a view in crop mode edit crops. The positive size check keeps
// CropToCell from scaling by a zero image size.
bool TImageCtrl::CropEditing() const {
  return !thumbnailCell_ && view_ && view_->CropMode && data_ && logical_.width() > 0 &&
         logical_.height() > 0;
}

CropBox TImageCtrl::NodeCropInCell() const {
  return CropToCell(data_->Crop, width(), height(), logical_.width(), logical_.height());
}

void TImageCtrl::CropPress(const QPoint& at) {
  cropDrag_ = true;
  last_ = at;
  hadCrop_ = data_->Crop.Width() > 0 && data_->Crop.Height() > 0;
  crop_ = NodeCropInCell();
  // zone_ is the one the last hover found. A press outside the rectangle starts a zero-size one at
  // the pointer, and any other zone starts from the record's crop in cell pixels.
  if (zone_ == CropZone::New) crop_ = {at.x(), at.y(), at.x(), at.y()};
}

void TImageCtrl::CropMove(const QPoint& at) {
  const QPoint content = at + pos();
  view_->SetScrolling(content.x(), content.y());
  const QPoint delta = at - last_;
  last_ = at;
  crop_ = DragCrop(crop_, zone_, at.x(), at.y(), delta.x(), delta.y(), width(), height());
  // The record follows every move in image pixels. Only a move of the whole rectangle keeps its
  // old size.
  data_->Crop = CellToCrop(crop_, width(), height(), logical_.width(), logical_.height(),
                           data_->Crop, zone_ != CropZone::Inside);
  if (view_->ShowCropStatus) view_->ShowCropStatus(CropStatusText(data_->Crop));
  update();
}

void TImageCtrl::CropRelease() {
  cropDrag_ = false;
  // With resized false, the last size in image pixels is kept and pushed back inside the image
  // before the crop is stored normalised.
  if (crop_.Left != crop_.Right || crop_.Top != crop_.Bottom) {
    const CropRect r = CellToCrop(crop_, width(), height(), logical_.width(), logical_.height(),
                                  data_->Crop, false);
    const CropBox n = NormalizeRect({r.Left, r.Top, r.Right, r.Bottom});
    data_->Crop = CropRect{n.Left, n.Top, n.Right, n.Bottom};
  } else {
    // A click without a drag takes the crop away.
    crop_ = {0, 0, 0, 0};
    data_->Crop = CropRect{};
  }
  if (view_->ShowCropStatus) view_->ShowCropStatus(CropStatusText(data_->Crop));
  if (view_->Project()) view_->Project()->SetModified(kImagesChanged);
  view_->StopScrolling();
  const bool hasCrop = data_->Crop.Width() > 0 && data_->Crop.Height() > 0;
  update();
  // The marker corner is repainted only when a crop appeared or vanished.
  if (hasCrop != hadCrop_) RefreshFlagArea();
}

void TImageCtrl::SetZoneCursor() {
  switch (zone_) {
    case CropZone::Left: case CropZone::Right: setCursor(Qt::SizeHorCursor); break;
    case CropZone::Top: case CropZone::Bottom: setCursor(Qt::SizeVerCursor); break;
    case CropZone::TopLeft: case CropZone::BottomRight: setCursor(Qt::SizeFDiagCursor); break;
    case CropZone::TopRight: case CropZone::BottomLeft: setCursor(Qt::SizeBDiagCursor); break;
    case CropZone::Inside: setCursor(LoadCursorResource(picture::kGrabCursor)); break;
    case CropZone::New: setCursor(LoadCursorResource(picture::kCropCursor)); break;
  }
}

void TImageCtrl::Send(uint32_t msg, uintptr_t wparam, const QPoint& at) {
  if (!view_) return;
  SendAppMessage(view_, ViewMessage(msg, wparam, PackPoint(at), this));
}

void TImageCtrl::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::RightButton) {
    rightDown_ = true;
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  leftDown_ = true;
  panAnchor_ = QPoint(-1, -1);
  if (CropEditing()) {
    CropPress(at);
    return;
  }
  // A press is sent only for an already selected thumbnail, and only while the view's ManualSort
  // is set.
  if (thumbnailCell_ && selected_ && view_ && view_->ManualSort && rect().contains(at))
    Send(wm::view::kImageLButtonDown, KeyFlags(event->modifiers()), at);
}

void TImageCtrl::mouseMoveEvent(QMouseEvent* event) {
  if (CropEditing()) {
    const QPoint at = event->position().toPoint();
    if (cropDrag_) {
      CropMove(at);
    } else {
      zone_ = HitTestCrop(NodeCropInCell(), at.x(), at.y());
      SetZoneCursor();
    }
    return;
  }
  // A cell outside crop mode pans only with the left button held on a single-image cell of a view
  // that can scroll.
  if (thumbnailCell_ || !view_ || !(event->buttons() & Qt::LeftButton) || !view_->IsScrollable())
    return;
  // Dragging a picture larger than the view moves it under the hand.
  const QPoint screen = event->globalPosition().toPoint();
  if (!panning_) {
    panning_ = true;
    setCursor(LoadCursorResource(picture::kGrabCursor));
  }
  // The anchor is -1 after a press, so the first move only records it. Screen coordinates are used
  // because the cell itself moves as the view scrolls. Example: a pointer move of 10 px to the
  // right lowers the horizontal value by 10, and the picture follows the hand.
  if (panAnchor_.x() >= 0) {
    QScrollBar* h = view_->horizontalScrollBar();
    QScrollBar* v = view_->verticalScrollBar();
    h->setValue(h->value() - (screen.x() - panAnchor_.x()));
    v->setValue(v->value() - (screen.y() - panAnchor_.y()));
  }
  panAnchor_ = screen;
}

void TImageCtrl::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::RightButton) {
    // A right release counts only after a right press on this cell.
    if (!rightDown_) return;
    rightDown_ = false;
    // Right clicks select as left clicks do.
    if (rect().contains(at)) Send(wm::view::kImageRightClick, KeyFlags(event->modifiers()), at);
    return;
  }
  if (event->button() != Qt::LeftButton || !leftDown_) return;
  leftDown_ = false;
  panAnchor_ = QPoint(-1, -1);
  // The end of a pan or of a move of the crop rectangle is no click.
  const bool panned = panning_ || (cropDrag_ && zone_ == CropZone::Inside);
  panning_ = false;
  if (cropDrag_ && CropEditing()) CropRelease();
  cropDrag_ = false;
  if (!CropEditing()) unsetCursor();
  // The application's current modifiers are joined with the event's before the click is sent.
  if (!panned && rect().contains(at))
    Send(wm::view::kImageLeftClick, KeyFlags(QGuiApplication::keyboardModifiers() | event->modifiers()), at);
}

void TImageCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton && rect().contains(at))
    Send(wm::view::kImageDblClick, KeyFlags(event->modifiers()), at);
}

}  // namespace glx
