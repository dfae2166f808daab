#pragma once
// FMRotate: marking images for rotation from the context menu. The mark
// lives in the node records and turns the pictures a build makes; the
// source files stay as they are. It reaches the current image or section,
// the thumbnails selected in the grid, or (asked first) every image and
// section below a folder.

#include <cstdint>

namespace glx {

class TfrmMain;
class TreeNode;

class FMRotate {
 public:
  explicit FMRotate(TfrmMain& window);

  // rotation: a RotationCode. Nothing without an open project.
  void Rotate(int32_t rotation);

  // The question asked before rotation reaches everything below a folder.
  static const char* FolderQuestion(int32_t rotation);
  // Every image and section below folder, sub-folders included, takes
  // rotation; folders keep theirs.
  static void RotateBelow(TreeNode& folder, int32_t rotation);

 private:
  // True when the records changed.
  bool RotateSelectedCells(int32_t rotation);
  void RotateNode(TreeNode& node, int32_t rotation);
  bool RotateFolder(TreeNode& folder, int32_t rotation);

  TfrmMain& window_;
};

}  // namespace glx
