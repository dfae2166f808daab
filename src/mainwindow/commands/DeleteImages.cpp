#include "mainwindow/commands/DeleteImages.h"

#include <vector>

#include "gui/BusyCursor.h"
#include "gui/services/WindowHandle.h"
#include "mainwindow/app/MainWindow.h"
#include "mainwindow/views/ImageCell.h"
#include "mainwindow/views/ImagePane.h"
#include "mainwindow/views/ThumbnailView.h"
#include "model/message/Message.h"
#include "model/project/tree/NodeRecords.h"
#include "model/system/desktop/Shell.h"

namespace glx {

namespace {

constexpr const char* kDeleteQuestion = "Delete all selected images?";

void DeleteTexts(CProject& project, const std::string& key) {
  for (std::string_view name : {kCaptionRecord, kAnnotationRecord}) project.DeleteRecord(key + std::string(name));
}


}  // namespace

FMDelete::FMDelete(TfrmMain& window) : window_(window) {}

bool FMDelete::DeleteImage(CProject& project, const TreeNode& node, void* owner) {
  const CNodeData& data = *node.Data();
  if (!ShellDeleteFiles({data.GetSourcePath()}, owner)) return false;
  const std::string key = data.GetKey();
  for (size_t i = 0; i < node.Count(); ++i) {
    if (const CNodeData* section = node.Item(i)->Data()) DeleteTexts(project, section->GetKey());
  }
  DeleteTexts(project, key);
  project.DeleteRecord(key + std::string(kSectionDataRecord));
  return true;
}

void FMDelete::DeleteSelected() {
  if (TreeNode* current = window_.TreeView().GetCurrentNode()) {
    if (current->Data() && !current->Data()->IsFolder()) DeleteOne(*current);
  } else if (window_.ThumbnailViewShown && window_.Pane().Thumbnails().SelectionCount() > 1) {
    DeleteSeveral();
  }
}

void FMDelete::DeleteOne(TreeNode& node) {
  BusyCursor wait;
  if (!DeleteImage(window_.Project(), node, ToWindowHandle(&window_))) return;
  TreeNode* neighbour = node.GetNextSibling() ? node.GetNextSibling() : node.GetPrevSibling();
  TreeNode* folder = node.Parent();
  ThumbnailScrollView& grid = window_.Pane().Thumbnails();
  FMImageView& pane = window_.Pane().Controller();
  // A cell chosen in the grid hands the choice to its neighbour's cell: the
  // grid stays, where the tree would show the neighbour alone.
  const bool gridChoice = neighbour && window_.ThumbnailViewShown && grid.SelectedTreeNode() == &node;
  // Before the node goes: the folder's load stops, so none of its
  // thumbnails reaches a cell for a deleted node, and the thumbnail leaves
  // the cache once that load has closed it.
  pane.ForgetThumbnails({&node});
  pane.ForgetNode(&node);
  window_.TreeView().DeleteNode(node);
  if (gridChoice)
    grid.SetSelectedChild(neighbour);
  else
    window_.TreeView().SelectNode(neighbour ? neighbour : folder);
  pane.Refresh(true, false);
  if (gridChoice) pane.SelectCell(neighbour);
  window_.UpdateStatusBar();
}

void FMDelete::DeleteSeveral() {
  TreeChangesOff treeChangesOff(window_.TreeView());
  if (CMessage::Box(ToWindowHandle(&window_), kDeleteQuestion, MsgBox::kYesNo | MsgBox::kIconQuestion) !=
      MsgBox::kIdYes)
    return;
  BusyCursor wait;
  TreeNode* folder = nullptr;
  std::vector<TreeNode*> deleted;
  for (TImageCtrl* cell : window_.Pane().Thumbnails().SelectedList()) {
    TreeNode* node = cell->Node();
    if (!node || !node->Data()) continue;
    if (!folder) folder = node->Parent();
    if (DeleteImage(window_.Project(), *node, ToWindowHandle(&window_))) deleted.push_back(node);
  }
  FMImageView& pane = window_.Pane().Controller();
  // Before the nodes go, as for one image; one change of the cache for all.
  pane.ForgetThumbnails(deleted);
  for (TreeNode* node : deleted) {
    pane.ForgetNode(node);
    window_.TreeView().DeleteNode(*node);
  }
  if (folder) window_.TreeView().SelectNode(folder);
  pane.Refresh(true, false);
  window_.UpdateStatusBar();
}

}  // namespace glx
