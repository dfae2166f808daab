/*
 * Collects the disk folders of a folder node and of every folder below it, each folder before its
 * subfolders.
 */
#include "mainwindow/views/ThumbnailCaches.h"

#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"

namespace glx {
namespace {

void AddFolders(const TreeNode* node, std::vector<std::string>& folders) {
  const CNodeData* data = node ? node->Data() : nullptr;
  // A non-folder node ends the descent, so folders under it are not reached.
  if (!data || !data->IsFolder()) return;
  folders.push_back(data->GetDiskFolder(true));
  for (size_t i = 0; i < node->Count(); ++i) AddFolders(node->Item(i), folders);
}

}  // namespace

std::vector<std::string> ThumbnailCacheFolders(const TreeNode* node) {
  std::vector<std::string> folders;
  AddFolders(node, folders);
  return folders;
}

}  // namespace glx
