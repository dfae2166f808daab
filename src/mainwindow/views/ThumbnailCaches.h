#pragma once
// The thumbnail caches of the project's source folders, dropped when the
// main window's tools change the files they were made from: the views make
// them again from the files when they next show those folders.

#include <vector>

#include "dialogs/files/RotateDialog.h"

namespace glx {

class TreeNode;

// Deletes the cache file of the node's folder and of every folder below it;
// image and section nodes have none of their own. Null does nothing.
void DeleteThumbnailCaches(const TreeNode* node);

// After images were turned: the caches of their folders go, so no
// thumbnail shows an image the way it stood before.
class ThumbnailCacheRefresher : public ThumbnailRefresher {
 public:
  void RefreshThumbnails(const std::vector<TreeNode*>& turned) override;
};

}  // namespace glx
