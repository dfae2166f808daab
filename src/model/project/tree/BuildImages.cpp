/*
 * Picks the records a build writes and sets the tree icons of nodes. GetBuildImages walks a folder
 * node's images and, one level below each image, its sections. It flags each built record through
 * AddBuildImage, which also raises the folder's largest-child size. For a single image or section,
 * it first moves node up to the folder through GetFolderNode, so that the size is still measured
 * over the folder, and afterwards keeps only the record asked for. SetNodeImage picks icons from
 * the record's exclusion, its kind and the node's expanded state.
 */
#include "model/project/tree/BuildImages.h"

#include "model/project/tree/NodeTree.h"

namespace glx {
namespace {

bool IsBuilt(const CNodeData& record) { return !record.Excluded && !record.Unreadable; }

}  // namespace

TreeNode* GetFolderNode(const CNodeData& record) {
  // The search starts at the record's own node, so a folder record returns its own node.
  for (TreeNode* node = record.Node; node; node = node->Parent())
    if (node->Data() && node->Data()->IsFolder()) return node;
  return nullptr;
}

void AddBuildImage(std::vector<CNodeData*>& list, CNodeData& record, CNodeData& folder) {
  record.BuildFlag = true;
  list.push_back(&record);
  folder.UpdateMaxChildSize(record.GetOutputImageSize(true));
}

void GetBuildImages(std::vector<CNodeData*>& list, TreeNode*& node) {
  list.clear();
  CNodeData* record = node ? node->Data() : nullptr;
  if (!record) return;
  CNodeData* single = nullptr;
  if (!record->IsFolder()) {
    single = record;
    TreeNode* folderNode = GetFolderNode(*record);
    if (!folderNode) return;
    node = folderNode;
    record = node->Data();
  }
  CNodeData& folder = *record;
  // The size is reset first so that only this walk's records count toward it.
  folder.ResetMaxChildSize();
  for (size_t i = 0; i < node->Count(); ++i) {
    TreeNode* imageNode = node->Item(i);
    CNodeData* image = imageNode->Data();
    if (!image || image->IsFolder()) continue;
    if (IsBuilt(*image)) AddBuildImage(list, *image, folder);
    // Sections count even when their image is left out.
    for (size_t k = 0; k < imageNode->Count(); ++k) {
      CNodeData* section = imageNode->Item(k)->Data();
      if (!section) continue;
      // When one record was asked for, a section is flagged here only if it is that record or
      // belongs to that image; every built image is still flagged above.
      const bool wanted = !single || single == image || single == section;
      if (wanted && IsBuilt(*section)) AddBuildImage(list, *section, folder);
    }
  }
  if (single) {
    // The walk served the folder's flags and size; the list now holds only the record asked for,
    // and only when that record is built.
    list.clear();
    if (IsBuilt(*single)) {
      single->BuildFlag = true;
      list.push_back(single);
    }
  }
}

void SetNodeImage(TreeNode* node, bool highlighted) {
  if (!node) return;
  const CNodeData* record = node->Data();
  if (!record) {
    node->SetImages(kNoIcon, kNoIcon);
  } else if (record->Excluded) {
    node->SetImages(kExcludedIcon, kExcludedIcon);
  } else if (!record->IsFolder()) {
    node->SetImages(highlighted ? kImageHighlightedIcon : kImageIcon, kImageHighlightedIcon);
  } else {
    // Only folders change icon with their expanded state; images take the highlighted icon as
    // their selected icon either way.
    const int32_t icon = node->Expanded() ? kFolderOpenIcon : kFolderClosedIcon;
    node->SetImages(icon, icon);
  }
}

}  // namespace glx

