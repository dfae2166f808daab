#pragma once
// The project tree as the main window's tree shows it, every node with its
// record (CNodeData::Init) and its icons, an image's stored sections as its
// children.
//
// A whole-folder project (ImageSource 1) is read from the disk: the source
// folder as the top node; with the project's Recurse flag its sub-folders,
// each followed by its own sub-tree; then the folder's image files (tif,
// tiff, jpg, jpeg, bmp, psd or png, in any case). Each folder learns whether
// it has a sub-folder that is not excluded; one that has lists no images of
// its own, and counts those whose records do not exclude them (an exclusion
// changed later shows here when the tree is next built). Entries whose
// names begin with '.' (hidden on this system) are left out, and so are
// symbolic links: a scan never leaves the source folder through one. Names
// within a folder are taken in order of their text, ignoring the case of A
// to Z.
//
// A project of selected images has one top node, captioned with the page
// title, and below it one node per stored image record whose file exists
// and that is stored under the file's bare name, in record order; the other
// records stay in the project file.

#include <functional>
#include <optional>
#include <string>

#include "model/project/tree/NodeData.h"

namespace glx {

class CProject;
class NodeInitSource;
class NodeTree;
class TreeNode;

// Asked after every entry a folder scan reads; false stops the scan. The
// main window keeps itself responsive in it and answers a cancel.
using ScanContinue = std::function<bool()>;

// Empties tree, resets the node ids and fills it. source supplies the
// stored records and image sizes (the project itself, or null: none).
// Returns the top node; null when a whole-folder project's source folder is
// not an existing folder, or when keepGoing stopped the scan (the tree is
// then left empty).
TreeNode* BuildProjectTree(NodeTree& tree, CProject& project, const NodeInitSource* source,
                           const ScanContinue& keepGoing = {});

// A node as the tree build makes it: a new last child of parent (null: a
// top node) captioned text, with its record initialised from entry, a
// folder expanded, an image's stored sections below it, and its icons.
TreeNode* AddProjectNode(NodeTree& tree, CProject& project, TreeNode* parent,
                         const NodeScanEntry& entry, NodeKind kind, std::string text);

// The low 32 bits of a regular file's size; nothing when path is no file.
std::optional<uint32_t> RegularFileSize(const std::string& path);

}  // namespace glx
