#pragma once
// The project tree of a whole-folder project, read from the disk the way the
// main window's tree shows it: the source folder as the top node; with the
// project's Recurse flag its sub-folders, each followed by its own sub-tree;
// then the folder's image files (tif, tiff, jpg, jpeg, bmp, psd or png, in
// any case). Every node gets its record (CNodeData::Init) and its icons, and
// each folder learns whether it has a sub-folder that is not excluded.
//
// Entries whose names begin with '.' (hidden on this system) are left out,
// and so are symbolic links: a scan never leaves the source folder through
// one. Names within a folder are taken in order of their text, ignoring the
// case of A to Z.

namespace glx {

class CProject;
class NodeInitSource;
class NodeTree;
class TreeNode;

// Empties tree, resets the node ids and fills it from the project's
// SourceFolder. source supplies the stored records and image sizes (null:
// none). Returns the top node; null when the source folder is not an
// existing folder.
TreeNode* BuildSourceTree(NodeTree& tree, const CProject& project, const NodeInitSource* source);

}  // namespace glx
