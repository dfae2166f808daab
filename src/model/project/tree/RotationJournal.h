#pragma once
// The journal of a run that turns original image files, kept beside the
// project file from the first turn until the project file holds the turned
// records. Before each file is turned its path, its turn and what the file
// is on disk (device, inode, size, modification time) are written to it
// and synced. A run killed midway leaves it behind, and the next build of
// the project's tree finishes from it: a listed file that is no longer the
// one listed was turned, so its mark is cleared and its rectangles turned
// as the run would have done; a file still the one listed was not, and
// keeps its mark. So no photo is ever turned twice.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glx {

class CProject;
class NodeTree;

struct FileIdentity {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  int64_t Size = 0;
  int64_t ModifiedNanoseconds = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// What the file at path is now; nothing when there is none.
std::optional<FileIdentity> IdentityOf(const std::string& path);

struct TurnEntry {
  std::string Path;
  int32_t Rotation = 0;
  FileIdentity Before;
};

class RotationJournal {
 public:
  // The journal of the project file projectFile.
  explicit RotationJournal(const std::string& projectFile);

  // Writes, on the disk, that the file at path is about to be turned by
  // rotation; false (errno set) when that could not be done, and then the
  // file must not be turned.
  bool Begin(const std::string& path, int32_t rotation);
  // The entries whole on the disk; none when there is no journal.
  std::vector<TurnEntry> Read() const;
  void Remove() const;

 private:
  std::string path_;
};

// Finishes what a killed run left for project (a project file with a
// journal beside it) in the nodes of tree: the images whose files were
// turned have their marks cleared and their records rewritten, the project
// file takes them and the journal goes. The nodes of images not turned are
// left as they are. Nothing without a journal.
void FinishInterruptedTurns(NodeTree& tree, CProject& project);

}  // namespace glx
