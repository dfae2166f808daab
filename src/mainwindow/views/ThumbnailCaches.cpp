#include "mainwindow/views/ThumbnailCaches.h"

#include <unistd.h>

#include <string>

#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "model/thumbnails/ThumbnailFile.h"

namespace glx {
namespace {

// unlink removes a symbolic link itself, never what it points to.
void DeleteCacheOf(const std::string& folder) {
  const std::string path = GetThumbnailFilePath(folder);
  if (!path.empty()) ::unlink(path.c_str());
}

}  // namespace

void DeleteThumbnailCaches(const TreeNode* node) {
  const CNodeData* data = node ? node->Data() : nullptr;
  if (!data || !data->IsFolder()) return;
  DeleteCacheOf(data->GetDiskFolder(true));
  for (size_t i = 0; i < node->Count(); ++i) DeleteThumbnailCaches(node->Item(i));
}

}  // namespace glx
