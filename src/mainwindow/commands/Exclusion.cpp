/*
 * Reads and sets the Excluded flags of tree nodes. FMExcludeCommand picks the addressed nodes: the
 * current tree node, or the grid selection when there is none. It packs their state with
 * FMExclusion::GetState and stores it in actExclude, then passes that same state to Toggle, so the
 * tick and the change come from one state. The setters write the flag and refresh the node's tree
 * image through SetNodeImage. Run then repaints the view markers and the tree viewport and marks
 * pages and images changed.
 */
#include "mainwindow/commands/Exclusion.h"

#include <QAction>
#include <QTreeView>

#include "mainwindow/app/MainWindow.h"
#include "mainwindow/views/ImageCell.h"
#include "mainwindow/views/SingleImageView.h"
#include "mainwindow/views/ThumbnailView.h"

#include "model/project/tree/BuildImages.h"
#include "model/project/tree/NodeTree.h"

namespace glx {

namespace {

// Null nodes and nodes without a record count as included.
bool IsExcluded(const TreeNode* node) { return node && node->Data() && node->Data()->Excluded; }

}  // namespace

uint32_t FMExclusion::GetState(const TreeNode* current, const std::vector<TreeNode*>& selected) {
  // With a current node the selection is ignored and the low half stays 0: an excluded current
  // node gives 65536, an included one gives 0.
  if (current) return static_cast<uint32_t>(IsExcluded(current)) << 16;
  // One selected thumbnail, or none, also gives 0.
  if (selected.size() <= 1) return 0;
  uint32_t excluded = 0;
  for (const TreeNode* node : selected) excluded += IsExcluded(node) ? 1 : 0;
  // Three selected with one excluded give (1 << 16) | 3 = 65539. Only the low 16 bits of the count
  // are kept.
  return (excluded << 16) | (static_cast<uint32_t>(selected.size()) & 0xFFFF);
}

void FMExclusion::Toggle(uint32_t state, TreeNode* current, const std::vector<TreeNode*>& selected,
                         bool shift) {
  // Excludes is true when no addressed node is excluded; then the command excludes, otherwise it
  // includes.
  const bool exclude = Excludes(state);
  if (current && current->Data()) {
    if (current->Data()->IsFolder()) {
      SetFolderExcluded(*current, exclude, shift);
    } else {
      // An image or section flips its own flag, whatever the state says.
      SetImageExcluded(*current, !current->Data()->Excluded);
    }
    return;
  }
  // A current node without a record changes nothing, and the selection is not used either.
  if (current) return;
  for (TreeNode* node : selected) {
    if (node && node->Data()) SetImageExcluded(*node, exclude);
  }
}

void FMExclusion::SetImageExcluded(TreeNode& node, bool value) {
  node.Data()->Excluded = value;
  SetNodeImage(&node, false);
}

void FMExclusion::SetFolderExcluded(TreeNode& node, bool value, bool recursive) {
  node.Data()->Excluded = value;
  // The folder's own flag is set even when recursion is off.
  SetNodeImage(&node, false);
  if (!recursive) return;
  for (size_t i = 0; i < node.Count(); ++i) {
    TreeNode& child = *node.Item(i);
    if (!child.Data()) continue;
    if (child.Data()->IsFolder()) {
      SetFolderExcluded(child, value, true);
    } else if (child.Data()->Kind == kImageNode) {
      SetImageExcluded(child, value);
    }
  }
}

uint32_t FMExcludeCommand::UpdateState() {
  const TreeNode* current = window_.TreeView().GetCurrentNode();
  return UpdateState(current, Addressed(current));
}

uint32_t FMExcludeCommand::UpdateState(const TreeNode* current, const std::vector<TreeNode*>& addressed) {
  const uint32_t state = FMExclusion::GetState(current, addressed);
  QAction* exclude = window_.Named("actExclude");
  exclude->setData(state);
  // Checked when at least one addressed node is excluded, that is, when the next run would
  // include.
  exclude->setChecked(!FMExclusion::Excludes(state));
  return state;
}

void FMExcludeCommand::Run() {
  if (!window_.Project().IsDataFileOpen()) return;
  TreeNode* current = window_.TreeView().GetCurrentNode();
  const std::vector<TreeNode*> addressed = Addressed(current);
  // The state is recomputed here rather than read back from the action, so it matches the nodes as
  // they are now.
  const uint32_t state = UpdateState(current, addressed);
  FMExclusion::Toggle(state, current, addressed, TfrmMain::ShiftHeld());
  if (window_.SingleImageViewShown) window_.Pane().Image().Cell().RefreshFlagArea();
  if (window_.ThumbnailViewShown) window_.Pane().Thumbnails().RefreshFlagArea();
  window_.Ui().tvImages->viewport()->update();
  window_.UpdateStatusBar();
  window_.Project().SetModified(kPagesAndImagesChanged);
}

std::vector<TreeNode*> FMExcludeCommand::Addressed(const TreeNode* current) const {
  std::vector<TreeNode*> selected;
  // The result is empty when a tree node is current or the grid is hidden; cells without a node
  // are skipped.
  if (current || !window_.ThumbnailViewShown) return selected;
  for (TImageCtrl* cell : window_.Pane().Thumbnails().SelectedList()) {
    if (cell->Node()) selected.push_back(cell->Node());
  }
  return selected;
}

}  // namespace glx
