/*
 * Turns image files on disk by the rotation their tree record asks for, then brings the tree and
 * the project's records in line. FindFlaggedImages gathers the image nodes waiting for a turn. For
 * each node, RotationRun clears abandoned temporaries once per folder, notes the turn in its
 * journal when there is one, and calls RotateImageFile. RotateImageFile takes a decode-budget
 * share, rewrites the file (JPEG through TurnJpeg, other types through CImage) and, on success,
 * hands over to RecordTurn. RecordTurn rotates the crops of the image and its sections, marks them
 * unrotated and swaps width and height for a quarter turn. Finish saves the records and removes
 * the journal only when the save did not fail.
 */
#include "model/project/tree/ImageRotation.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "model/imaging/DecodeBudget.h"
#include "model/imaging/Image.h"
#include "model/imaging/files/FileBytes.h"
#include "model/imaging/files/ReplacingFile.h"
#include "model/imaging/jpeg/JpegTransform.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "platform/io/WriteTemporaries.h"

namespace glx {
namespace {

// Pre-order and depth-first, so flagged nodes come in tree order, each parent before its children.
void CollectFlagged(const TreeNode& node, std::vector<TreeNode*>& flagged) {
  for (size_t i = 0; i < node.Count(); ++i) {
    TreeNode* child = node.Item(i);
    if (IsFlaggedForRotation(*child)) flagged.push_back(child);
    CollectFlagged(*child, flagged);
  }
}

// Makes a read-only file writable for its rewrite; a rewrite that fails
// gives the file its mode back (and keeps errno saying why it failed).
class WritableForRewrite {
 public:
  explicit WritableForRewrite(const std::string& path) : path_(path) {
    struct stat info {};
    // Nothing is done when the file cannot be stat'ed or is already owner-writable; mode_ then
    // stays empty and the destructor leaves the file alone.
    if (::stat(path.c_str(), &info) != 0 || (info.st_mode & S_IWUSR)) return;
    // Keeps the permission bits together with the setuid, setgid and sticky bits, so the exact old
    // mode can be put back.
    mode_ = info.st_mode & 07777;
    if (::chmod(path.c_str(), *mode_ | S_IWUSR) != 0) mode_.reset();
  }
  ~WritableForRewrite() {
    if (!mode_ || rewritten_) return;
    // chmod may set errno, so errno is saved and restored to keep the rewrite's own failure reason
    // for the caller.
    const int failure = errno;
    ::chmod(path_.c_str(), *mode_);
    errno = failure;
  }
  WritableForRewrite(const WritableForRewrite&) = delete;
  WritableForRewrite& operator=(const WritableForRewrite&) = delete;

  RotationOutcome Done(bool written) {
    // Only a successful rewrite keeps the added write permission; the destructor runs after this
    // result has been returned.
    rewritten_ = written;
    return written ? RotationOutcome::Turned : RotationOutcome::WriteFailed;
  }

 private:
  std::string path_;
  std::optional<mode_t> mode_;
  bool rewritten_ = false;
};

RotationOutcome RefusalFor(DecodeFault fault) {
  switch (fault) {
    case DecodeFault::kCutShort: return RotationOutcome::CutShort;
    case DecodeFault::kDamaged: return RotationOutcome::Damaged;
    case DecodeFault::kUnchecked: return RotationOutcome::Unchecked;
    case DecodeFault::kNone: break;
  }
  // kNone, or any value not listed, means the decoder named no fault; it is reported as
  // unreadable.
  return RotationOutcome::Unreadable;
}

bool IsQuarterTurn(int32_t rotation) {
  return rotation == kRotateClockwise || rotation == kRotateCounterClockwise;
}

void StoreImageData(TreeNode& node, CNodeData& data, CProject& project) {
  TImageData stored;
  // Without a stored record for the key, neither the image record nor the sections are written.
  if (!project.ReadImageData(data.GetKey(), stored)) return;
  // The file is already turned, so the stored rotation is cleared and the crop is taken from the
  // node data, which RecordTurn has already rotated.
  stored.Rotation = kNotRotated;
  stored.Crop = data.Crop;
  project.WriteImageData(data.GetKey(), stored);
  project.WriteSections(node);
}

// A JPEG keeps its metadata and, where it can, every coefficient.
RotationOutcome TurnJpegFile(const std::string& path, int32_t rotation, ImageSize& before) {
  FileBytes file;
  if (!file.Open(path)) return RotationOutcome::Unreadable;
  DecodeFault fault = DecodeFault::kNone;
  const std::optional<TurnedJpeg> turned = TurnJpeg(file.Bytes(), rotation, &fault);
  if (!turned) return RefusalFor(fault);
  // The size before the turn, which RecordTurn needs to rotate the crops.
  before = {static_cast<int32_t>(turned->width), static_cast<int32_t>(turned->height)};
  WritableForRewrite writable(path);
  // Written where a link at the path points: the user's original may be one.
  ReplacingFile out(path);
  const std::vector<uint8_t>& bytes = turned->bytes;
  // Evaluation stops at the first failure: a failed open skips the write, and Commit runs only
  // after every byte has been written.
  return writable.Done(out.Open() && std::fwrite(bytes.data(), 1, bytes.size(), out.Stream()) == bytes.size() &&
                       out.Commit());
}

// Any other type is read and written again by its own reader and writer.
RotationOutcome TurnImageFile(const std::string& path, int32_t rotation, ImageSize& before) {
  CImage image;
  DecodeFault fault = DecodeFault::kNone;
  if (!image.LoadWhole(path, fault)) return RefusalFor(fault);
  // A type whose rewrite would lose anything is refused before the file is touched.
  if (image.GetRewriteLoss() != RewriteLoss::kNone) return RotationOutcome::WouldLose;
  before = image.GetSize();
  WritableForRewrite writable(path);
  // Save is given the full size, an empty crop and the rotation.
  return writable.Done(image.Save(path, before.width, before.height, CropRect{}, rotation));
}

// A photo too large for the memory left is refused like any other, and the
// run goes on: the file is written only once its turn is made whole.
RotationOutcome TurnFile(const std::string& path, int32_t rotation, ImageSize& before) {
  try {
    // The type is guessed from the file itself; only JPEG takes the TurnJpeg path.
    return CImage::GuessFileType(path) == kTypeJpeg ? TurnJpegFile(path, rotation, before)
                                                    : TurnImageFile(path, rotation, before);
  } catch (const std::bad_alloc&) {
    return RotationOutcome::OutOfMemory;
  }
}

}  // namespace

CropRect RotateRect(const CropRect& r, int32_t w, int32_t h, int32_t rotation) {
  // An empty or inverted rectangle is returned unchanged.
  if (r.Width() <= 0 || r.Height() <= 0) return r;
  switch (rotation) {
    // For example, with w 100 and h 50, a clockwise turn maps crop {10, 5, 30, 15} to {35, 10, 45,
    // 30} in the 50-wide result.
    case kRotateClockwise: return {h - r.Bottom, r.Left, h - r.Top, r.Right};
    // A half turn mirrors both axes, and the size stays w by h.
    case kRotateHalf: return {w - r.Right, h - r.Bottom, w - r.Left, h - r.Top};
    case kRotateCounterClockwise: return {r.Top, w - r.Right, r.Bottom, w - r.Left};
    default: return r;
  }
}

bool IsFlaggedForRotation(const TreeNode& node) {
  const CNodeData* data = node.Data();
  // Only rotation values below kNotRotated count as a pending turn, and only on images that are
  // not excluded.
  return data && data->Kind == kImageNode && !data->Excluded && data->Rotation < kNotRotated;
}

std::vector<TreeNode*> FindFlaggedImages(const NodeTree& tree) {
  std::vector<TreeNode*> flagged;
  for (size_t i = 0; i < tree.Count(); ++i) {
    TreeNode* top = tree.Item(i);
    if (IsFlaggedForRotation(*top)) flagged.push_back(top);
    CollectFlagged(*top, flagged);
  }
  return flagged;
}

RotationOutcome RotateImageFile(TreeNode& node, CProject* project) {
  CNodeData& data = *node.Data();
  const std::string path = data.GetSourcePath();
  const int32_t rotation = data.Rotation;
  ImageSize size;
  // The one turning waits for it: ahead of other decodes waiting. One the
  // budget refuses is left as a file that cannot be read.
  const DecodeBudget::Share share(DecodeBudget::Process(), DecodeBudget::WholeShareOf(path), {},
                                  DecodeBudget::Turn::kFirst);
  // Without a share, the file is not opened at all.
  if (!share.Taken()) return RotationOutcome::Unreadable;
  const RotationOutcome outcome = TurnFile(path, rotation, size);
  // Records change only after the file has been written; any refusal leaves the node's rotation
  // and crop as they were.
  if (outcome == RotationOutcome::Turned) RecordTurn(node, rotation, size, project);
  return outcome;
}

void RecordTurn(TreeNode& node, int32_t rotation, ImageSize before, CProject* project) {
  CNodeData& data = *node.Data();
  for (size_t i = 0; i < node.Count(); ++i)
    if (CNodeData* section = node.Item(i)->Data()) {
      section->Crop = RotateRect(section->Crop, before.width, before.height, rotation);
      section->Rotation = kNotRotated;
    }
  data.Crop = RotateRect(data.Crop, before.width, before.height, rotation);
  data.Rotation = kNotRotated;
  // A quarter turn swaps the dimensions; for example, 4000 by 3000 before becomes 3000 wide and
  // 4000 high.
  data.Width = IsQuarterTurn(rotation) ? before.height : before.width;
  data.Height = IsQuarterTurn(rotation) ? before.width : before.height;
  // Without a project, only the in-memory tree changes.
  if (project) StoreImageData(node, data, *project);
}

ImageSize SizeBeforeTurn(const CNodeData& turned, int32_t rotation) {
  // The inverse of RecordTurn's size swap: it goes from the turned record's size back to the
  // file's earlier size.
  return IsQuarterTurn(rotation) ? ImageSize{turned.Height, turned.Width} : ImageSize{turned.Width, turned.Height};
}

RotationRun::RotationRun(CProject* project) : project_(project) {
  // A journal is kept only when the project has both an open data file and a project file;
  // otherwise Finish saves nothing.
  if (project_ && project_->IsDataFileOpen() && project_->HasProjectFile())
    journal_.emplace(project_->ProjectFileName);
}

RotationOutcome RotationRun::Turn(TreeNode& node) {
  const CNodeData& data = *node.Data();
  SweepFolderOf(data.GetSourcePath());
  // The turn is noted before the file is touched, and failing to note it refuses the turn.
  if (journal_ && !journal_->Begin(data.GetSourcePath(), data.Rotation)) return RotationOutcome::WriteFailed;
  return RotateImageFile(node, project_);
}

void RotationRun::SweepFolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // The folder keeps its trailing slash; a path without a slash is taken to be in the current
  // folder.
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  // insert reports true only the first time a folder is seen, so each folder is swept once per
  // run.
  if (sweptFolders_.insert(folder).second) RemoveAbandonedTemporaries(folder);
}

SaveOutcome RotationRun::Finish() {
  SaveOutcome outcome;
  // Without a journal, the result is WorkingCopyOnly and no save is attempted.
  outcome.Result = SaveOutcome::Kind::WorkingCopyOnly;
  if (!journal_) return outcome;
  outcome = project_->SaveRecordsToProjectFile();
  // The journal is kept when the save failed.
  if (!outcome.Failed()) journal_->Remove();
  return outcome;
}

}  // namespace glx
