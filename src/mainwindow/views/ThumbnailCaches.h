#pragma once
// The thumbnail caches of the project's source folders, dropped when the
// main window's tools change the files they were made from: the views make
// them again from the files when they next show those folders.

namespace glx {

class TreeNode;

// Deletes the cache file of the node's folder and of every folder below it;
// image and section nodes have none of their own. Null does nothing.
void DeleteThumbnailCaches(const TreeNode* node);

}  // namespace glx
