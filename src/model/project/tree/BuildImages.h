#pragma once
// Which records of the tree a build takes, and the tree icons of the nodes.
// The build engines collect their images here from their own threads while
// the main thread waits in the progress dialog: collecting writes the
// records' build flags and largest-child sizes, never the tree.

#include <cstdint>
#include <vector>

#include "model/project/tree/NodeData.h"

namespace glx {

class TreeNode;

// Icon indices of the tree's image list.
inline constexpr int32_t kNoIcon = -1;
inline constexpr int32_t kFolderClosedIcon = 0;
inline constexpr int32_t kFolderOpenIcon = 1;
inline constexpr int32_t kImageHighlightedIcon = 6;
inline constexpr int32_t kImageIcon = 7;
inline constexpr int32_t kExcludedIcon = 9;

// The nearest node, from the record's own upwards, whose record is a folder.
TreeNode* GetFolderNode(const CNodeData& record);

// The images a build of node writes. For a folder: its images that are
// neither excluded nor unreadable, in tree order, each followed by its
// sections that are neither. For an image or a section: node becomes its
// folder node and the list holds only that record (nothing when it is
// excluded or unreadable); the folder's largest-child size is measured over
// all the folder's images either way.
void GetBuildImages(std::vector<CNodeData*>& list, TreeNode*& node);

// Flags record for building, appends it and raises the folder's largest-child
// size to the record's display size (rotation applied).
void AddBuildImage(std::vector<CNodeData*>& list, CNodeData& record, CNodeData& folder);

// Sets the node's icons from its record; highlighted marks the image whose
// cell the thumbnail view has selected. Nothing for a null node.
void SetNodeImage(TreeNode* node, bool highlighted);

}  // namespace glx
