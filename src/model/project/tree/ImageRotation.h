#pragma once
// Turning original image files: an image whose record carries a rotation
// (set in the main window, applied by builds to their copies) has its
// source file turned on disk in its own format; its crop rectangle and its
// sections' rectangles turn with it, the rotation is cleared and the
// image's records in the project are written again.

#include <cstdint>
#include <vector>

#include "model/imaging/pixels/ImageGeometry.h"

namespace glx {

class CProject;
class NodeTree;
class TreeNode;

// rect turned with a w x h picture by rotation (RotationCode). A rectangle
// without width or height, and any other rotation, stay unchanged.
CropRect RotateRect(const CropRect& rect, int32_t w, int32_t h, int32_t rotation);

// An image node (not a section: sections share their image's file) with a
// record that is not excluded and carries a rotation.
bool IsFlaggedForRotation(const TreeNode& node);
// The flagged images of the tree, in tree order (each node, then its
// children, then the following nodes).
std::vector<TreeNode*> FindFlaggedImages(const NodeTree& tree);

enum class RotationOutcome {
  Turned,
  Unreadable,   // the file could not be read: nothing changed, the flag stays
  WouldLose,    // rewriting it would lose layers or pages: left as it was
  WriteFailed,  // the file could not be written: it and the node are as they were
};

// Turns the file of the flagged image node and updates the node and its
// section children. A JPEG turns losslessly where it can and keeps its
// metadata either way (JpegTransform.h); every file is written whole and,
// when its path is a link, where the link points; when the project holds the image's IMAGE_DATA record
// it is rewritten (rotation cleared, turned crop) with its SECTION_DATA.
// A read-only file is made writable before it is rewritten, and read-only
// again when the rewrite failed; errno then says why.
RotationOutcome RotateImageFile(TreeNode& node, CProject* project);

}  // namespace glx
