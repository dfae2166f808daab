#include "mainwindow/commands/DeleteImages.h"

#include "gui/BusyCursor.h"
#include "gui/services/WindowHandle.h"
#include "mainwindow/app/MainWindow.h"
#include "mainwindow/views/ImageCell.h"
#include "mainwindow/views/ImagePane.h"
#include "mainwindow/views/ThumbnailView.h"
#include "model/kdf/KdfException.h"
#include "model/message/Message.h"
#include "model/project/tree/NodeRecords.h"
#include "model/system/desktop/Shell.h"
#include "model/thumbnails/ThumbnailFile.h"

namespace glx {

namespace {

constexpr const char* kDeleteQuestion = "Delete all selected images?";

// The cache of node's folder, opened when it can be; a delete goes on
// without one.
void OpenCache(CThumbnailFile& cache, const TreeNode& node) {
  try {
    cache.Open(node.Data()->GetDiskFolder(true));
  } catch (const CKdfException&) {
    cache.Close();
  }
}

void DeleteTexts(CProject& project, const std::string& key) {
  for (std::string_view name : {kCaptionRecord, kAnnotationRecord}) project.DeleteRecord(key + std::string(name));
}


}  // namespace

FMDelete::FMDelete(TfrmMain& window) : window_(window) {}

bool FMDelete::DeleteImage(CProject& project, const TreeNode& node, CThumbnailFile* thumbnails,
                           void* owner) {
  const CNodeData& data = *node.Data();
  if (!ShellDeleteFiles({data.GetSourcePath()}, owner)) return false;
  const std::string key = data.GetKey();
  if (thumbnails && thumbnails->IsOpen()) thumbnails->DeleteImage(key);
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
  CThumbnailFile cache;
  OpenCache(cache, node);
  if (!DeleteImage(window_.Project(), node, &cache, ToWindowHandle(&window_))) return;
  TreeNode* neighbour = node.GetNextSibling() ? node.GetNextSibling() : node.GetPrevSibling();
  TreeNode* folder = node.Parent();
  ThumbnailScrollView& grid = window_.Pane().Thumbnails();
  // A cell chosen in the grid hands the choice to its neighbour's cell: the
  // grid stays, where the tree would show the neighbour alone.
  const bool gridChoice = neighbour && window_.ThumbnailViewShown && grid.SelectedTreeNode() == &node;
  window_.Pane().Controller().ForgetNode(&node);
  window_.TreeView().DeleteNode(node);
  if (gridChoice)
    grid.SetSelectedChild(neighbour);
  else
    window_.TreeView().SelectNode(neighbour ? neighbour : folder);
  if (cache.IsOpen()) {
    cache.Compact();
    cache.Close();
  }
  window_.Pane().Controller().Refresh(true, false);
  if (gridChoice) window_.Pane().Controller().SelectCell(neighbour);
  window_.UpdateStatusBar();
}

void FMDelete::DeleteSeveral() {
  TreeChangesOff treeChangesOff(window_.TreeView());
  if (CMessage::Box(ToWindowHandle(&window_), kDeleteQuestion, MsgBox::kYesNo | MsgBox::kIconQuestion) !=
      MsgBox::kIdYes)
    return;
  BusyCursor wait;
  CThumbnailFile cache;
  TreeNode* folder = nullptr;
  for (TImageCtrl* cell : window_.Pane().Thumbnails().SelectedList()) {
    TreeNode* node = cell->Node();
    if (!node || !node->Data()) continue;
    if (!folder) {
      folder = node->Parent();
      OpenCache(cache, *node);
    }
    if (!DeleteImage(window_.Project(), *node, &cache, ToWindowHandle(&window_))) continue;
    window_.Pane().Controller().ForgetNode(node);
    window_.TreeView().DeleteNode(*node);
  }
  if (cache.IsOpen()) {
    cache.Compact();
    cache.Close();
  }
  if (folder) window_.TreeView().SelectNode(folder);
  window_.Pane().Controller().Refresh(true, false);
  window_.UpdateStatusBar();
}

}  // namespace glx
