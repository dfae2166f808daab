#pragma once
// Turning original image files: an image whose record carries a rotation
// (set in the main window, applied by builds to their copies) has its
// source file turned on disk in its own format; its crop rectangle and its
// sections' rectangles turn with it, the rotation is cleared and the
// image's records in the project are written again.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/imaging/Image.h"
#include "model/imaging/pixels/ImageGeometry.h"
#include "model/project/Project.h"
#include "model/project/tree/RotationJournal.h"

namespace glx {

class CNodeData;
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

enum class [[nodiscard]] RotationOutcome {
  Turned,
  Unreadable,   // the file could not be read: nothing changed, the flag stays
  // The file's picture does not decode whole; what a decoder would make of
  // the rest must not replace the user's photo: left as it was, flag set.
  CutShort,     // its data ends early
  Damaged,      // the decoder found its data corrupt
  Unchecked,    // its coding hides damage (an arithmetic-coded JPEG)
  OutOfMemory,  // memory ran out while it was turned: left as it was
  WouldLose,    // rewriting it would lose layers or pages: left as it was
  WriteFailed,  // the file could not be written: it and the node are as they were
};

// Turns the file of the flagged image node and updates the node and its
// section children. A JPEG turns losslessly where it can and keeps its
// metadata either way (JpegTransform.h); every file is written whole and,
// when its path is a link, where the link points; when the project holds the image's IMAGE_DATA record
// it is rewritten (rotation cleared, turned crop) with its SECTION_DATA.
// A read-only file is made writable before it is rewritten, and read-only
// again when the rewrite failed; errno then says why. A file whose picture
// cannot be shown to decode whole is never rewritten, nor is one whose turn
// ran out of memory.
RotationOutcome RotateImageFile(TreeNode& node, CProject* project);

// The node (and its sections) of an image whose file was turned by the
// given rotation from a picture of the given size: its rectangles turned,
// its mark cleared, its size swapped for a quarter turn, and its records
// rewritten when the project holds them.
void RecordTurn(TreeNode& node, int32_t rotation, ImageSize before, CProject* project);
// The picture size before the turn of a node that already has the turned
// file's size.
ImageSize SizeBeforeTurn(const CNodeData& turned, int32_t rotation);

// A run over flagged images. Each file is listed in the project's journal
// (RotationJournal.h) before it is turned, and a file that cannot be listed
// is not turned; Finish gives the project file the turned records and
// removes the journal. Without a project file there is nothing a kill could
// make a later run turn again, and no journal. A turn killed at its last
// step leaves its whole new file beside the photo under a temporary name;
// before its first turn in a folder, a run removes from it what runs that
// ended so left (RemoveAbandonedTemporaries, WriteTemporaries.h).
class RotationRun {
 public:
  explicit RotationRun(CProject* project);
  RotationOutcome Turn(TreeNode& node);
  SaveOutcome Finish();

 private:
  void SweepFolderOf(const std::string& path);

  CProject* project_;
  std::optional<RotationJournal> journal_;
  std::set<std::string> sweptFolders_;
};

}  // namespace glx
