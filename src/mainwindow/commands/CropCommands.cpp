/*
 * Carries out the crop commands of the main window over the single-image view, the thumbnail grid
 * and the node tree. The tick of the pumCrop action is the crop mode itself: CropModeOn reads it,
 * CropModeChosen and FollowNode change it, and ToggleCropMode makes the view's mode, cursors and
 * the source-image action match it. Rectangles live in each node's CNodeData. ShowCrop writes a
 * cell's rectangle and repaints its image, markers and status, both for clearing and for the
 * recalled crop. ShowCropDialog, ClearCroppingChosen and ApplyRecalledCrop mark the project with
 * kImagesChanged.
 */
#include "mainwindow/commands/CropCommands.h"

#include <QAction>

#include "dialogs/files/CropDialog.h"
#include "gui/BusyCursor.h"
#include "gui/services/ModalRunner.h"
#include "gui/services/WindowHandle.h"
#include "mainwindow/app/MainWindow.h"
#include "mainwindow/views/CropEdit.h"
#include "mainwindow/views/ImageCell.h"
#include "mainwindow/views/SingleImageView.h"
#include "mainwindow/views/ThumbnailView.h"
#include "model/message/Message.h"
#include "model/project/tree/NodeTree.h"

namespace glx {

namespace {

// Asked only when Clear Cropping comes from the tree with Shift held, because only then are
// sub-folders reached too.
constexpr const char* kClearQuestion = "Clear Cropping for all images in this folder and sub-folders?";

// A rectangle is empty when it has no width or no height, inverted ones included: Left 10 and
// Right 10 give zero width, so it is empty whatever Top and Bottom are.
bool IsEmpty(const CropRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

}  // namespace

FMCrop::FMCrop(TfrmMain& window) : window_(window) {}

// The action's check mark is the crop mode; no separate flag is kept.
bool FMCrop::CropModeOn() const {
  return window_.Named("pumCrop")->isChecked();
}

void FMCrop::CropModeChosen(bool on) {
  // Without an open data file the action is unticked again and the view is left as it was.
  if (!window_.Project().IsDataFileOpen()) {
    window_.Named("pumCrop")->setChecked(false);
    return;
  }
  ToggleCropMode(on);
}

void FMCrop::ToggleCropMode(bool on) {
  ImageScrollView& view = window_.Pane().Image();
  TImageCtrl& cell = view.Cell();
  view.CropMode = on;
  // The rectangle is drawn over the source image, in its pixels: the built
  // one cannot be chosen while crop mode is on.
  QAction* source = window_.Named("mnuSourceImagePriority");
  // Turning the mode on first switches to the source image if it is not chosen. Turning it off
  // enables that choice again only while a project is open.
  if (on && !source->isChecked()) source->trigger();
  source->setEnabled(!on && window_.Project().IsDataFileOpen());
  if (on) {
    // Both the cell and its scroll view get the cross cursor, and both lose it again when the mode
    // ends.
    cell.setCursor(Qt::CrossCursor);
    view.setCursor(Qt::CrossCursor);
  } else {
    cell.unsetCursor();
    view.unsetCursor();
  }
  // The cell repaints so the rectangle appears or disappears at once.
  cell.update();
  window_.UpdateStatusBar();
}

void FMCrop::FollowNode(const TreeNode* node) {
  const CNodeData* data = node ? node->Data() : nullptr;
  // A missing node or record, or an image node, changes nothing, so selecting an image keeps the
  // mode as it is.
  if (!data || data->Kind == kImageNode) return;
  QAction* cropMode = window_.Named("pumCrop");
  // The action is triggered only when its tick differs from the wanted one: a section wants it on,
  // any other non-image kind wants it off.
  if (cropMode->isChecked() != (data->Kind == kSectionNode)) cropMode->trigger();
}

bool FMCrop::CanClearCropping() const {
  // In the single-image view the shown cell's record needs a non-empty rectangle. In the thumbnail
  // view a folder must be selected and the selection flags must report a cropped thumbnail. With
  // neither view shown the command is disabled.
  if (window_.SingleImageViewShown) {
    const CNodeData* data = window_.Pane().Image().Cell().NodeData();
    return data && !IsEmpty(data->Crop);
  }
  return window_.ThumbnailViewShown && window_.TreeView().GetSelectedFolder() &&
         (window_.SelectionFlags & selection::kCropped) != 0;
}

void FMCrop::ShowCropDialog() {
  TreeNode* node = window_.TreeView().GetCurrentNode();
  if (!node || !node->Data()) return;
  CNodeData& data = *node->Data();
  // Whether the rectangle was empty before the dialog decides which repaint is used below.
  const bool wasEmpty = IsEmpty(data.Crop);
  TdlgCrop dialog(&window_);
  dialog.SetImage(&data);
  // A cancelled dialog leaves the project unmarked.
  if (RunModal(dialog) != GDialog::kResultOk) return;
  TImageCtrl& cell = window_.Pane().Image().Cell();
  // Only an edit of the image the view shows needs repainting. If its emptiness did not change, a
  // plain repaint is enough; if it became empty or non-empty, the flag area is refreshed instead.
  if (cell.NodeData() == &data) {
    if (IsEmpty(data.Crop) == wasEmpty) {
      cell.update();
    } else {
      cell.RefreshFlagArea();
    }
  }
  window_.Project().SetModified(kImagesChanged);
  window_.UpdateStatusBar();
}

bool FMCrop::ClearCropping(bool fromCell, bool shift) {
  // The single-image view's cell is cleared first; without a thumbnail view that is all, and the
  // result is true.
  if (window_.SingleImageViewShown) ClearCellCrop(window_.Pane().Image().Cell());
  if (!window_.ThumbnailViewShown) return true;
  TreeChangesOff treeChangesOff(window_.TreeView());
  // The question is asked only from the tree with Shift held, and its Yes is also what makes the
  // folder clearing below recursive.
  const bool asked = !fromCell && shift;
  if (asked && CMessage::Box(ToWindowHandle(&window_), kClearQuestion,
                             MsgBox::kYesNo | MsgBox::kIconQuestion) != MsgBox::kIdYes)
    return false;
  const BusyCursor wait;
  ThumbnailScrollView& grid = window_.Pane().Thumbnails();
  // From a cell, only the selected cells are cleared; from the tree, every cell with a node is.
  // ClearCellCrop skips cells that are not images.
  for (int i = 0; i < grid.Count(); ++i) {
    TImageCtrl* cell = grid.GetChild(i);
    if (cell->Node() && (!fromCell || cell->Selected())) ClearCellCrop(*cell);
  }
  // From the tree, the selected folder's records are cleared too, including those without a cell
  // in the grid: its direct children, or everything below it after a Yes.
  if (!fromCell) {
    if (TreeNode* folder = window_.TreeView().GetSelectedFolder()) ClearChildCrops(*folder, asked);
  }
  return true;
}

void FMCrop::ClearCroppingChosen() {
  // A declined question leaves every crop: a project marked changed then
  // would save as if the crops had gone, and rebuild every image for nothing.
  const bool cleared = ClearCropping(window_.ClearCroppingFromCell, TfrmMain::ShiftHeld());
  // The flag is reset after each run, so a later run starts from false.
  window_.ClearCroppingFromCell = false;
  window_.UpdateStatusBar();
  if (cleared) window_.Project().SetModified(kImagesChanged);
}

bool FMCrop::ClearCellCrop(TImageCtrl& cell) {
  CNodeData* data = cell.NodeData();
  // Sections and other non-image records keep their rectangle, and the result is false.
  if (!data || data->Kind != kImageNode) return false;
  ShowCrop(cell, CropRect{});
  return true;
}

void FMCrop::ClearChildCrops(TreeNode& node, bool recursive) {
  // Every child with a record gets a default rectangle, folders themselves included. Recursion
  // enters folder children only, so the children of image nodes are never reached.
  for (size_t i = 0; i < node.Count(); ++i) {
    TreeNode& child = *node.Item(i);
    if (!child.Data()) continue;
    if (recursive && child.Data()->IsFolder()) ClearChildCrops(child, true);
    child.Data()->Crop = CropRect{};
  }
}

void FMCrop::ApplyRecalledCrop() {
  TImageCtrl& cell = window_.Pane().Image().Cell();
  // F8 does nothing outside crop mode or when the shown cell has no record.
  if (!CropModeOn() || !cell.NodeData()) return;
  // RecalledCrop() is the storage that StoreRecalledCrop writes; it is applied as it stands.
  ShowCrop(cell, RecalledCrop());
  window_.Project().SetModified(kImagesChanged);
}

void FMCrop::StoreRecalledCrop() {
  const CNodeData* data = window_.Pane().Image().Cell().NodeData();
  // Shift+F8 copies the shown image's rectangle into the recalled crop without marking the
  // project.
  if (CropModeOn() && data) RecalledCrop() = data->Crop;
}

void FMCrop::ShowCrop(TImageCtrl& cell, const CropRect& crop) {
  // Callers make sure the cell has a record; it is written here without a check.
  cell.NodeData()->Crop = crop;
  cell.update();
  cell.RefreshFlagArea();
  ImageScrollView& view = window_.Pane().Image();
  // Status text goes only to the single-image view's own cell, and only when the view has a
  // ShowCropStatus callback; grid cells just repaint.
  if (&cell == &view.Cell() && view.ShowCropStatus) view.ShowCropStatus(CropStatusText(crop));
}

}  // namespace glx
