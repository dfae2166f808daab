/*
 * Shows a folder's thumbnails as a grid of reusable cells, each with a caption label that lives in
 * the content widget beside it. Cells are sorted, visible ones first, then placed by row and
 * column from the grid metrics, and the content is resized to the lowest visible row. Selection is
 * kept per cell plus a count and an anchor, worked out by ThumbnailSelection and then reported to
 * the owner as messages. A drag moves one cell freely within the extents and, on release, asks
 * MoveNodeToPosition for the index under the cell's centre.
 */
#include "mainwindow/views/ThumbnailView.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "gui/pictures/PictureCatalogue.h"
#include "gui/pictures/Pictures.h"
#include "mainwindow/tree/Sorter.h"
#include "mainwindow/views/ImageCell.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"

namespace glx {
namespace {

// Point size of the caption font set by the constructor.
constexpr int kCaptionFontPoints = 8;

// Cells with a picture come first; then names without regard to case, or
// the manual positions.
bool CellBefore(const TImageCtrl* a, const TImageCtrl* b, bool autoSort) {
  // Hidden cells hold no picture, so they sort after every shown cell.
  const bool aShown = !a->isHidden();
  const bool bShown = !b->isHidden();
  if (aShown != bShown) return aShown;
  if (autoSort) {
    // A cell without a node compares as equal, so the stable sort leaves it where it was.
    if (!a->Node() || !b->Node()) return false;
    return TSorter::CompareNodeText(*a->Node(), *b->Node()) < 0;
  }
  if (!a->NodeData() || !b->NodeData()) return false;
  return a->NodeData()->SortIndex < b->NodeData()->SortIndex;
}

}  // namespace

ThumbnailScrollView::ThumbnailScrollView(QObject* owner, CProject* project, QWidget* parent)
    : TScrollViewBase(owner, project, parent) {
  setObjectName("ThumbnailScrollView");
  // The columns always fit the width; only rows scroll.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  viewport()->setBackgroundRole(QPalette::Base);
  Content()->setBackgroundRole(QPalette::Base);
  Content()->setAutoFillBackground(true);
  SetCaptionFont("Arial", kCaptionFontPoints);
}

ThumbnailScrollView::~ThumbnailScrollView() = default;

void ThumbnailScrollView::SetCaptionFont(const QString& face, int points) {
  QFont font = Content()->font();
  font.setFamily(face);
  Content()->setFont(font);
  SetCaptionFontSize(points);
}

void ThumbnailScrollView::SetCaptionFontSize(int points) {
  QFont font = Content()->font();
  if (points > 0) font.setPointSize(points);
  Content()->setFont(font);
  // The caption box is two text lines high, so a caption may wrap once.
  metrics_.CaptionHeight = 2 * QFontMetrics(font).height();
}

int ThumbnailScrollView::CalcThumbnailColumns() const {
  return glx::CalcThumbnailColumns(metrics_, viewport()->width());
}

void ThumbnailScrollView::AllocateImageArray(int count) {
  // A folder with as many cells as there are now reuses them; any other count deletes all of them
  // and makes new ones.
  if (count == Count()) return;
  // Resize events are ignored while cells are made, so no rearranging happens part-way through;
  // one arrangement follows at the end.
  layoutEnabled_ = false;
  DeleteImageArray();
  cells_.reserve(count);
  for (int i = 0; i < count; ++i) {
    auto* cell = new TImageCtrl(this, metrics_.CellBorder, metrics_.ThumbnailSize, Content());
    // The caption is a child of the content rather than of the cell, so PlaceCell positions it in
    // content coordinates below the cell.
    cell->CaptionLabel().setParent(Content());
    cell->CaptionLabel().hide();
    cell->hide();
    cells_.push_back(cell);
  }
  layoutEnabled_ = true;
  columns_ = CalcThumbnailColumns();
  ArrangeThumbnails(AutoSort, nullptr);
}

void ThumbnailScrollView::DeleteImageArray() {
  for (TImageCtrl* cell : cells_) delete cell;
  cells_.clear();
  anchor_ = nullptr;
  dragged_ = nullptr;
  count_ = 0;
}

void ThumbnailScrollView::ClearThumbnails(int first) {
  layoutEnabled_ = false;
  if (anchor_) anchor_->SetSelected(false);
  // Cells before first keep their picture and their selection.
  for (int i = std::max(first, 0); i < Count(); ++i) {
    TImageCtrl* cell = cells_[i];
    cell->SetImage(nullptr, QImage(), QString());
    cell->SetSelected(false);
    cell->hide();
    cell->CaptionLabel().hide();
  }
  count_ = 0;
  // The count is rebuilt from what stays selected: with first 3 and cells 0 and 2 still selected,
  // count_ becomes 2. The anchor is dropped either way.
  for (const TImageCtrl* cell : cells_) count_ += cell->Selected() ? 1 : 0;
  anchor_ = nullptr;
  layoutEnabled_ = true;
  FitContent();
  update();
}

void ThumbnailScrollView::SetHBitmap(TreeNode* node, const QImage& image, int index,
                                     const QString& caption) {
  if (TImageCtrl* cell = GetChild(index)) {
    cell->SetImage(node, image, caption);
    cell->show();
    cell->CaptionLabel().show();
    // The content grows as pictures arrive, so the new row can be scrolled to before the whole
    // folder is shown.
    GrowContent(cell);
  }
  TextLabel().hide();
}

void ThumbnailScrollView::GrowContent(const TImageCtrl* cell) {
  const QSize now = Content()->size();
  const int bottom = cell->y() + metrics_.RowStep();
  if (bottom > now.height()) Content()->resize(now.width(), bottom);
}

void ThumbnailScrollView::FitContent() {
  int bottom = 0;
  for (const TImageCtrl* cell : cells_)
    if (!cell->isHidden()) bottom = std::max(bottom, cell->y() + metrics_.RowStep());
  // At least the viewport's height, so the background fills the whole view even with few rows.
  Content()->resize(viewport()->width(), std::max(bottom, viewport()->height()));
}

void ThumbnailScrollView::SortCells(bool autoSort) {
  // The sort is stable, so cells that compare equal keep their current order.
  std::stable_sort(cells_.begin(), cells_.end(), [&](const TImageCtrl* a, const TImageCtrl* b) {
    return CellBefore(a, b, autoSort);
  });
}

void ThumbnailScrollView::PlaceCell(TImageCtrl* cell, QPoint at) {
  cell->move(at);
  // The caption sits at a position derived from the metrics and spans one cell's width.
  const GridPoint caption = CaptionPosition(metrics_, {at.x(), at.y()});
  cell->CaptionLabel().setGeometry(caption.X, caption.Y, metrics_.CellSize, metrics_.CaptionHeight);
}

void ThumbnailScrollView::ArrangeThumbnails(bool autoSort, TImageCtrl* select) {
  // Resets the horizontal scroll; the horizontal bar is always off, so the columns must start at
  // the left edge.
  horizontalScrollBar()->setValue(0);
  SortCells(autoSort);
  // Before the first resize the column count may still be zero, so it is worked out here.
  if (columns_ < 1) columns_ = CalcThumbnailColumns();
  for (int i = 0; i < Count(); ++i) {
    const GridPoint at = CellPosition(metrics_, columns_, i);
    PlaceCell(cells_[i], QPoint(at.X, at.Y));
  }
  FitContent();
  if (select) SelectThumbnail(select, 0);
}

void ThumbnailScrollView::SetExtents() {
  const QSize content = Content()->size();
  // One cell beyond the content, and one cell plus a caption below it, so a dragged cell can go
  // past the last row. Neither side is ever smaller than the viewport.
  extent_ = QSize(std::max(content.width() + metrics_.CellSize, viewport()->width()),
                  std::max(content.height() + metrics_.CellSize + metrics_.CaptionHeight,
                           viewport()->height()));
}

void ThumbnailScrollView::resizeEvent(QResizeEvent* event) {
  TScrollViewBase::resizeEvent(event);
  FitContent();
  // Only a change in width can change the column count; a change in height alone just refits the
  // content.
  if (!layoutEnabled_ || viewport()->width() == lastClientWidth_) return;
  lastClientWidth_ = viewport()->width();
  const int columns = CalcThumbnailColumns();
  // A width change that leaves the same number of columns does not rearrange the cells.
  if (columns == columns_) return;
  columns_ = columns;
  ArrangeThumbnails(AutoSort, nullptr);
  SetExtents();
}

void ThumbnailScrollView::SelectThumbnail(TImageCtrl* cell, uintptr_t flags) {
  const int clicked = index(cell);
  if (clicked < 0) return;
  ThumbnailSelection selection;
  selection.Selected.resize(cells_.size());
  // The cells' selection is copied into a ThumbnailSelection, which applies the click, and the
  // result is written back to the cells.
  for (int i = 0; i < Count(); ++i) selection.Selected[i] = cells_[i]->Selected();
  selection.Count = count_;
  selection.Anchor = index(anchor_);
  const bool alone = selection.Click(clicked, static_cast<int>(flags));
  for (int i = 0; i < Count(); ++i) cells_[i]->SetSelected(selection.Selected[i]);
  count_ = selection.Count;
  anchor_ = GetChild(selection.Anchor);
  // A cell chosen alone is scrolled into view and remembered for its folder; any other outcome
  // makes that folder forget its choice.
  if (alone) ensureWidgetVisible(cell, 0, 0);
  SavePlace(alone);
  TMessage selected{wm::view::kNodeSelected, wm::view::kSelectedOneThumbnail,
                    reinterpret_cast<intptr_t>(cell->Node()), 0};
  // With more than one cell selected, the message names no node.
  if (count_ > 1) {
    selected.WParam = wm::view::kSelectedThumbnails;
    selected.LParam = 0;
  }
  SendToOwner(selected);
}

void ThumbnailScrollView::ClearSelection() {
  for (TImageCtrl* cell : cells_) cell->SetSelected(false);
  count_ = 0;
  SavePlace(false);
  anchor_ = nullptr;
}

void ThumbnailScrollView::SavePlace(bool keep) {
  const TreeNode* node = anchor_ ? anchor_->Node() : nullptr;
  // An anchor without a node changes nothing.
  if (!node) return;
  if (keep)
    places_.insert(node->Parent());
  else
    places_.erase(node->Parent());
}

void ThumbnailScrollView::SetSelectedChild(TreeNode* node) {
  TImageCtrl* cell = FindChild(node);
  if (!cell) return;
  SelectThumbnail(cell, 0);
  TMessage click = ViewMessage(wm::view::kImageLeftClick, 0, 0, cell);
  if (owner_) SendAppMessage(owner_, click);
}

TImageCtrl* ThumbnailScrollView::GetChild(int index) const {
  return index >= 0 && index < Count() ? cells_[index] : nullptr;
}

TImageCtrl* ThumbnailScrollView::FindChild(const TreeNode* node) const {
  for (TImageCtrl* cell : cells_)
    if (cell->Node() == node) return cell;
  return nullptr;
}

int ThumbnailScrollView::index(const TImageCtrl* cell) const {
  if (!cell) return -1;
  const auto found = std::find(cells_.begin(), cells_.end(), cell);
  return found == cells_.end() ? -1 : static_cast<int>(found - cells_.begin());
}

std::vector<TImageCtrl*> ThumbnailScrollView::SelectedList() const {
  std::vector<TImageCtrl*> list;
  for (TImageCtrl* cell : cells_)
    if (cell->Selected()) list.push_back(cell);
  return list;
}

TreeNode* ThumbnailScrollView::SelectedTreeNode() const {
  // A node only when exactly one cell is selected.
  return count_ == 1 && anchor_ ? anchor_->Node() : nullptr;
}

void ThumbnailScrollView::EnableImageCtrls(bool enable) {
  for (TImageCtrl* cell : cells_) cell->setEnabled(enable);
}

void ThumbnailScrollView::RefreshFlagArea() {
  for (TImageCtrl* cell : cells_) cell->RefreshFlagArea();
}

int ThumbnailScrollView::NewNdx(QPoint viewPoint) const {
  if (cells_.empty()) return -1;
  // The point is mapped into content coordinates before it is looked up in the grid.
  const QPoint p = Content()->mapFrom(viewport(), viewPoint);
  const QSize extent = Content()->size();
  return glx::NewNdx(
      metrics_, columns_, Count(), [this](int i) { return cells_[i]->HasPicture(); },
      {p.x(), p.y()}, extent.width(), extent.height());
}

// The point is in view coordinates.
void ThumbnailScrollView::SetScrolling(int x, int y) {
  const QScrollBar* h = horizontalScrollBar();
  const QScrollBar* v = verticalScrollBar();
  uint8_t direction = 0;
  if (h->value() != 0 && x < 0)
    direction = 1;
  else if (x > viewport()->width() - scrollMargin_ && h->value() < h->maximum())
    direction = 3;
  // The vertical test comes after the horizontal one, so a point past both edges gives a vertical
  // direction.
  if (v->value() != 0 && y < 0)
    direction = 2;
  else if (y > viewport()->height() - scrollMargin_ && v->value() < v->maximum())
    direction = 4;
  StartScrolling(direction);
}

// ---- Messages from the cells ----

void ThumbnailScrollView::OnImageLeftClick(TMessage& message) {
  message.WParam |= 16;
  SelectThumbnail(reinterpret_cast<TImageCtrl*>(message.Result), message.WParam);
  if (count_ > 1) {
    message.WParam |= 0x8000;
    message.Result = 0;
  }
  if (owner_) message = SendAppMessage(owner_, message);
}

void ThumbnailScrollView::OnImageRightClick(TMessage& message) {
  message.WParam |= 32;
  auto* cell = reinterpret_cast<TImageCtrl*>(message.Result);
  // A right-click on a cell that is already part of a selection of several keeps that selection
  // and names no single cell; any other right-click selects the cell as a click would.
  if (count_ >= 2 && cell && cell->Selected()) {
    message.WParam |= 0x8000;
    message.Result = 0;
  } else {
    SelectThumbnail(cell, message.WParam);
  }
  if (owner_) message = SendAppMessage(owner_, message);
}

void ThumbnailScrollView::OnImageLeftDblClick(TMessage& message) {
  message.WParam = 64;
  if (owner_) message = SendAppMessage(owner_, message);
}

// ---- Dragging a thumbnail to a new place ----

void ThumbnailScrollView::OnImageLBtnDown(TMessage& message) {
  auto* cell = reinterpret_cast<TImageCtrl*>(message.Result);
  // Only a single cell, or none selected, can be dragged.
  if (count_ >= 2 || !cell) return;
  setCursor(LoadCursorResource(picture::kGrabCursor));
  dragged_ = cell;
  dragPoint_ = cell->mapTo(Content(), UnpackPoint(message.LParam));
  // Raised with its caption so the dragged cell draws above the cells it passes over.
  cell->raise();
  cell->CaptionLabel().raise();
  EnableImageCtrls(false);
  // While the content holds the mouse, the moves go to this view and the cells stay disabled, so
  // none of them reacts during the drag.
  Content()->grabMouse();
}

void ThumbnailScrollView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) backgroundPressed_ = true;
  TScrollViewBase::mousePressEvent(event);
}

void ThumbnailScrollView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragged_) {
    StopScrolling();
    return;
  }
  DragTo(event->position().toPoint());
}

void ThumbnailScrollView::DragTo(QPoint p) {
  SetExtents();
  SetScrolling(p.x(), p.y());
  const QPoint content = Content()->mapFrom(viewport(), p);
  const int side = metrics_.CellSize;
  // The cell moves by how far the pointer has moved since the last point; dragPoint_ then takes
  // the new point.
  int left = dragged_->x() + content.x() - dragPoint_.x();
  int top = dragged_->y() + content.y() - dragPoint_.y();
  if (p.x() < 0 || left < 0)
    left = 0;
  else if (p.x() > extent_.width() || left + side > extent_.width())
    left = extent_.width() - side;
  if (p.y() < 0 || top < 0)
    top = 0;
  else if (p.y() + side > extent_.height() || top + side > extent_.height())
    top = extent_.height() - side;
  dragged_->move(left, top);
  // The caption follows 4 pixels below the cell.
  dragged_->CaptionLabel().move(left, top + side + 4);
  dragPoint_ = content;
}

void ThumbnailScrollView::OnLBtnUp() {
  EnableImageCtrls(true);
  if (dragged_) {
    // The drop index is taken at the cell's centre, mapped back into view coordinates, which is
    // what NewNdx expects.
    const QPoint centre = Content()->mapTo(viewport(), dragged_->geometry().center());
    const int position = NewNdx(centre);
    TreeNode* node = dragged_->Node();
    // Cleared before the callback, so the view is no longer dragging while MoveNodeToPosition
    // runs.
    dragged_ = nullptr;
    if (position >= 0 && MoveNodeToPosition) MoveNodeToPosition(node, position);
  } else if (backgroundPressed_) {
    // A press and release on the background clears the selection and tells the owner of a click
    // that names no cell.
    ClearSelection();
    TMessage click{wm::view::kImageLeftClick, 0, 0, 0};
    if (owner_) SendAppMessage(owner_, click);
  }
  backgroundPressed_ = false;
  Content()->releaseMouse();
  unsetCursor();
  StopScrolling();
}

}  // namespace glx
