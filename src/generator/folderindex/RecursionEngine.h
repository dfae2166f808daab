#pragma once
// The engine of a build with folder pages: it walks the folder tree below
// the build folder depth first. A folder with sub-folders that are not
// excluded gets a folder-index page and style sheet, written after
// everything below it; any other folder (a leaf) is built as an ordinary
// exhibit by a nested engine of the project's exhibit type (navigation bar
// or contact sheet), which this engine creates, runs to its end on a thread
// of its own and deletes before it goes on. Images lying directly in a
// folder with sub-folders are built by no engine; the build names how many
// of them it leaves out that way, once per folder.
//
// A cancel request stops the walk before the next folder; the index pages
// of the folders already entered are still written on the way back up.

#include "generator/engine/EngineBase.h"

namespace glx {

class TRecursionEngine : public TEngineBase {
 protected:
  TRecursionEngine(CProject* project, TreeNode* node);

  bool Build() override;

 private:
  void BuildFolder(TreeNode* node);
  // Sets the folder's HasSubFolders flag as well.
  bool HasSubFolders(TreeNode* node);
  // The images of node, a folder shown as an index, that no page shows:
  // those the tree does not list and those it lists, excluded ones aside.
  void WarnOfUnshownImages(const TreeNode& node);
  void BuildSubFolders(TreeNode* node);
  void BuildLeafFolder(TreeNode* node);
  void WriteFolderPage(TreeNode* node);
  // Asks the progress dialog, and remembers the answer once it is yes.
  bool IsCancelled();

  bool Cancelled = false;
};

}  // namespace glx
