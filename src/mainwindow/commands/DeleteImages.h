#pragma once
// FMDelete: deleting image files themselves. The file goes to the trash
// through the shell; only when it went do the node, its thumbnail and its
// text records leave the project. A failed or declined move changes
// nothing, and nothing is ever deleted outright.

namespace glx {

class CNodeData;
class CProject;
class TfrmMain;
class TreeNode;

class FMDelete {
 public:
  explicit FMDelete(TfrmMain& window);

  // The current image or section, or (asked first) the selected thumbnails.
  void DeleteSelected();
  // node's file to the trash, then the text records of it and its
  // sections; false, changing nothing, when the file could not be moved.
  // Its thumbnail leaves the cache through the pane (the folder's load may
  // hold the cache).
  static bool DeleteImage(CProject& project, const TreeNode& node, void* owner);

 private:
  void DeleteOne(TreeNode& node);
  void DeleteSeveral();

  TfrmMain& window_;
};

}  // namespace glx
