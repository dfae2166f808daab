#pragma once
// FMCrop: the crop commands of the main window. Crop mode lets the
// single-image view edit its image's crop rectangle; the crop dialog types
// it; F8 and Shift+F8 copy one image's rectangle to others through the
// recalled crop; Clear Cropping empties rectangles of images (sections
// keep theirs).

#include "model/imaging/pixels/ImageGeometry.h"

namespace glx {

class CNodeData;
class TfrmMain;
class TImageCtrl;
class TreeNode;

class FMCrop {
 public:
  explicit FMCrop(TfrmMain& window);

  // The crop mode action was triggered: without an open project it stays
  // off, else the single-image view takes the mode.
  void CropModeChosen(bool on);
  // The crop mode action was toggled on or off.
  void ToggleCropMode(bool on);
  // Crop mode follows the node the tree selects: on for a section, off for
  // a folder; an image keeps it.
  void FollowNode(const TreeNode* node);
  bool CropModeOn() const;
  // "Clear Cropping" is enabled for the view shown.
  bool CanClearCropping() const;
  void ShowCropDialog();
  // fromCell: the menu came from a cell of the image views; shift: held
  // as the command ran (from the tree, it asks before reaching
  // sub-folders). False when that question was declined: nothing changed.
  bool ClearCropping(bool fromCell, bool shift);
  // The Clear Cropping item, from the menu the window's
  // ClearCroppingFromCell names and with Shift as held; images are changed
  // unless the question was declined.
  void ClearCroppingChosen();
  // F8 and Shift+F8, only in crop mode.
  void ApplyRecalledCrop();
  void StoreRecalledCrop();

  // An image's rectangle emptied, and the cell's markers and status shown
  // again; sections keep theirs. False when nothing changed.
  bool ClearCellCrop(TImageCtrl& cell);
  // Every child with a record of node gets an empty rectangle; recursive
  // reaches sub-folders first. Sections, children of images, keep theirs.
  static void ClearChildCrops(TreeNode& node, bool recursive);

 private:
  void ShowCrop(TImageCtrl& cell, const CropRect& crop);

  TfrmMain& window_;
};

}  // namespace glx
