#pragma once
// FMExclusion: whether folders and images of an image-folder project belong
// to the exhibit. The exclude command addresses the current tree node or,
// without one, the thumbnails selected in the grid; it works on the node
// tree alone and keeps the tree icons in step, so the window only repaints
// the cell markers afterwards.

#include <cstdint>
#include <vector>

namespace glx {

class TfrmMain;
class TreeNode;

class FMExclusion {
 public:
  // Bits 16-31: how many addressed nodes are excluded; bits 0-15: how many
  // thumbnails are selected when more than one is, else 0.
  static uint32_t GetState(const TreeNode* current, const std::vector<TreeNode*>& selected);
  static bool Excludes(uint32_t state) { return (state >> 16) == 0; }

  // The exclude command for state (from GetState): a folder takes the
  // state's choice (recursive when shift is held), an image or section the
  // opposite of its own flag; without a current node every selected node
  // takes the state's choice.
  static void Toggle(uint32_t state, TreeNode* current, const std::vector<TreeNode*>& selected,
                     bool shift);

  static void SetImageExcluded(TreeNode& node, bool value);
  // recursive: every folder and image below takes the value too; sections
  // follow their image only when an exhibit is built.
  static void SetFolderExcluded(TreeNode& node, bool value, bool recursive);
};

// The window's exclude command over FMExclusion: it addresses the current
// node or, without one, the thumbnails selected in the grid, and repaints
// the markers of the views and the tree afterwards.
class FMExcludeCommand {
 public:
  explicit FMExcludeCommand(TfrmMain& window) : window_(window) {}

  // The exclusion state (FMExclusion::GetState), kept in actExclude's data
  // and shown as its tick.
  uint32_t UpdateState();
  // Nothing without an open project; Shift held makes a folder's choice
  // reach everything below it.
  void Run();

 private:
  uint32_t UpdateState(const TreeNode* current, const std::vector<TreeNode*>& addressed);
  // The selected thumbnails when no node is current and the grid shows.
  std::vector<TreeNode*> Addressed(const TreeNode* current) const;

  TfrmMain& window_;
};

}  // namespace glx
