/*
 * Marks images for rotation by writing a rotation code into node records; the source files are
 * untouched. Rotate picks the target from the tree's current node: with no node or no node data,
 * the selected grid cells; a folder, every image and section below it once the user says Yes;
 * otherwise the node itself. Any change marks the project modified for pages and images, and the
 * affected cells repaint.
 */
#include "mainwindow/commands/RotateCommands.h"

#include "gui/services/WindowHandle.h"
#include "mainwindow/app/MainWindow.h"
#include "mainwindow/views/ImageCell.h"
#include "mainwindow/views/ImagePane.h"
#include "mainwindow/views/SingleImageView.h"
#include "mainwindow/views/ThumbnailView.h"
#include "model/imaging/pixels/ImageGeometry.h"
#include "model/message/Message.h"
#include "model/project/tree/NodeTree.h"

namespace glx {

FMRotate::FMRotate(TfrmMain& window) : window_(window) {}

const char* FMRotate::FolderQuestion(int32_t rotation) {
  switch (rotation) {
    case kRotateClockwise: return "Rotate 90 degrees clockwise all images in this folder and sub-folders?";
    case kRotateHalf: return "Rotate 180 degrees all images in this folder and sub-folders?";
    case kRotateCounterClockwise:
      return "Rotate 90 degrees counter-clockwise all images in this folder and sub-folders?";
    // Any code other than the three turns gets the remove-rotation question.
    default: return "Remove rotation for all images in this folder and sub-folders?";
  }
}

void FMRotate::RotateBelow(TreeNode& folder, int32_t rotation) {
  for (size_t i = 0; i < folder.Count(); ++i) {
    TreeNode& child = *folder.Item(i);
    if (child.Data() && !child.Data()->IsFolder()) child.Data()->Rotation = rotation;
    // Sections are children of their image, so images are walked too.
    RotateBelow(child, rotation);
  }
}

void FMRotate::Rotate(int32_t rotation) {
  if (!window_.Project().IsDataFileOpen()) return;
  TreeNode* node = window_.TreeView().GetCurrentNode();
  bool changed = false;
  if (!node || !node->Data()) {
    changed = RotateSelectedCells(rotation);
  } else if (node->Data()->IsFolder()) {
    changed = RotateFolder(*node, rotation);
  } else {
    RotateNode(*node, rotation);
    changed = true;
  }
  if (changed) window_.Project().SetModified(kPagesAndImagesChanged);
  // Runs even when nothing changed or the question was declined.
  window_.UpdateStatusBar();
}

bool FMRotate::RotateSelectedCells(int32_t rotation) {
  // One selected thumbnail, or the single-image view, changes nothing and returns false, so the
  // project is not marked modified.
  if (!window_.ThumbnailViewShown || window_.ThumbnailSelectionCount <= 1) return false;
  for (TImageCtrl* cell : window_.Pane().Thumbnails().SelectedList()) {
    // Cells without node data are skipped, yet the call still reports a change.
    if (!cell->NodeData()) continue;
    cell->NodeData()->Rotation = rotation;
    cell->update();
  }
  return true;
}

void FMRotate::RotateNode(TreeNode& node, int32_t rotation) {
  node.Data()->Rotation = rotation;
  // In the grid, the node's own cell: the anchor, whether the node was
  // chosen there or in the tree.
  TImageCtrl* cell = window_.ThumbnailViewShown ? window_.Pane().Thumbnails().FindChild(&node)
                                                : &window_.Pane().Image().Cell();
  // FindChild may find no cell for the node in the grid, so a null cell is not repainted.
  if (cell) cell->update();
}

bool FMRotate::RotateFolder(TreeNode& folder, int32_t rotation) {
  // Any answer but Yes leaves every record as it was.
  if (CMessage::Box(ToWindowHandle(&window_), FolderQuestion(rotation),
                    MsgBox::kYesNo | MsgBox::kIconQuestion) != MsgBox::kIdYes)
    return false;
  RotateBelow(folder, rotation);
  if (window_.ThumbnailViewShown) window_.Pane().Thumbnails().RefreshFlagArea();
  return true;
}

}  // namespace glx
