#pragma once
// The thumbnail caches of the project's source folders, dropped when the
// main window's tools change the files they were made from: the views make
// them again from the files when they next show those folders.

#include <string>
#include <vector>

namespace glx {

class TreeNode;

// The folders (each with its trailing '/') whose caches hold thumbnails of
// node's folder and of every folder below it; image and section nodes
// have none of their own. Null gives none.
std::vector<std::string> ThumbnailCacheFolders(const TreeNode* node);

}  // namespace glx
