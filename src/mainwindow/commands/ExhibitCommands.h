#pragma once
// FMExhibitCommands: the Exhibit menu of the main window. Properties runs
// the properties command (FMProperties) with the window's chooser folders
// and its build commands; Sorting chooses automatic (by name) or manual
// order, stored in the project, and resets the manual order to the
// automatic one. The tree and the thumbnail grid always show one order;
// nodes are dragged only in manual order.

namespace glx {

class TfrmMain;
class TreeNode;

class FMExhibitCommands {
 public:
  explicit FMExhibitCommands(TfrmMain& window) : window_(window) {}

  // fromMenu false opens the dialog on its first node.
  void Properties(bool fromMenu);

  // The Sorting menu's choice, stored in the project.
  void ChooseSort(bool autoSort);
  void ResetManualOrder();
  // Ticks the sort choice and arranges tree and grid in its order.
  void SetSortMode(bool autoSort);
  // The tree and the grid in the ticked order.
  void SortTree();
  // node takes position among its image siblings in the manual order
  // (nothing for a position below 0).
  void MoveNodeToPosition(TreeNode* node, int position);

 private:
  bool AutoSortTicked() const;

  TfrmMain& window_;
};

}  // namespace glx
