#pragma once
// ThumbnailScrollView: the thumbnails of one folder as a grid of cells with
// their captions, arranged in rows that follow the view's width, in name
// order or the project's manual order (cells without a picture last). It
// keeps the selection (click, Ctrl toggle, Shift range from the anchor),
// reports clicks and selection changes to its owner, and under manual
// sorting lets one selected thumbnail be dragged to a new place.
//
// The cells are made once per largest folder (AllocateImageArray) and
// re-filled for each folder shown (ClearThumbnails, SetHBitmap).

#include <QImage>
#include <functional>
#include <set>
#include <vector>

#include "mainwindow/views/ScrollView.h"
#include "mainwindow/views/ThumbnailGrid.h"

namespace glx {

class TImageCtrl;

class ThumbnailScrollView : public TScrollViewBase {
  Q_OBJECT

 public:
  ThumbnailScrollView(QObject* owner, CProject* project, QWidget* parent = nullptr);
  ~ThumbnailScrollView() override;

  TreeNode* FolderNode = nullptr;
  // Name order (true) or manual order; read by every arrangement.
  bool AutoSort = true;
  // Moves node to position in the manual order (a drop under manual sort).
  std::function<void(TreeNode* node, int position)> MoveNodeToPosition;

  void SetCaptionFont(const QString& face, int points);
  void SetCaptionFontSize(int points);
  int CalcThumbnailColumns() const;
  int Columns() const { return columns_; }
  const GridMetrics& Metrics() const { return metrics_; }

  // Makes count cells unless there are as many already.
  void AllocateImageArray(int count);
  void DeleteImageArray();
  // Empties and hides the cells from first on; they stay allocated.
  void ClearThumbnails(int first);
  // Gives the cell at index its picture and shows it.
  void SetHBitmap(TreeNode* node, const QImage& image, int index, const QString& caption);
  void ArrangeThumbnails(bool autoSort, TImageCtrl* select);
  // The limits a dragged cell stays within: the content and a cell more.
  void SetExtents();

  // A click on cell with key flags (1 Shift, 4 Ctrl); tells the owner
  // which node is selected.
  void SelectThumbnail(TImageCtrl* cell, uintptr_t flags);
  void ClearSelection();
  // The anchor's folder remembers it as its chosen thumbnail (keep) or
  // forgets its choice; nothing without an anchor showing a node.
  void SavePlace(bool keep);
  // folder's thumbnail was chosen alone and not let go since.
  bool RemembersPlace(const TreeNode* folder) const { return places_.contains(folder); }
  // The tree is about to go: no folder remembers anything.
  void ForgetPlaces() { places_.clear(); }
  // Selects node's cell as a click would, and tells the owner of the click.
  void SetSelectedChild(TreeNode* node);

  int Count() const { return static_cast<int>(cells_.size()); }
  TImageCtrl* GetChild(int index) const;
  TImageCtrl* FindChild(const TreeNode* node) const;
  int index(const TImageCtrl* cell) const;
  std::vector<TImageCtrl*> SelectedList() const;
  int SelectionCount() const { return count_; }
  TImageCtrl* Anchor() const { return anchor_; }
  TreeNode* SelectedTreeNode() const override;
  void EnableImageCtrls(bool enable);
  void RefreshFlagArea();
  int NewNdx(QPoint viewPoint) const;

  void SetScrolling(int x, int y) override;

 protected:
  void OnLBtnUp() override;
  void OnImageLeftClick(TMessage& message) override;
  void OnImageLeftDblClick(TMessage& message) override;
  void OnImageRightClick(TMessage& message) override;
  void OnImageLBtnDown(TMessage& message) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void SortCells(bool autoSort);
  void PlaceCell(TImageCtrl* cell, QPoint at);
  void GrowContent(const TImageCtrl* cell);
  // The content as wide as the view and as high as its rows.
  void FitContent();
  void DragTo(QPoint viewPoint);

  GridMetrics metrics_;
  std::vector<TImageCtrl*> cells_;  // display order; owned by the content widget
  TImageCtrl* anchor_ = nullptr;
  int count_ = 0;
  int columns_ = 0;
  int lastClientWidth_ = 0;
  QSize extent_;
  TImageCtrl* dragged_ = nullptr;
  QPoint dragPoint_;
  bool backgroundPressed_ = false;
  // The folders whose thumbnail was chosen alone; only compared, never
  // followed.
  std::set<const TreeNode*> places_;
};

}  // namespace glx
