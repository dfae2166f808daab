#pragma once
// The journal of one folder's resequencing: the list of moves, written
// whole and durably into the temporary folder before the first file moves,
// with marks appended as the run passes its stages. A run that is killed
// leaves it behind, and the next run finishes from it what the killed one
// began: every file under its old or its new name, and the records of the
// project named in it under the key of the file's place.
//
// Stages, in order: each move into the temporary folder that failed (that
// file kept its old name), then "all moved in", then "all settled" once
// every file was moved back out. The journal is removed once the project
// file holds the moved records.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace glx {

struct JournalMove {
  std::string OldName;
  std::string NewName;
  bool Failed = false;  // it never went into the temporary folder
};

class ResequenceJournal {
 public:
  static constexpr const char* kFileName = "moves";

  // Names the run in the project file, so that records moved and saved
  // before a kill are not moved a second time.
  std::string Token;
  // The project file whose records follow the files; empty when none do.
  std::string ProjectFile;
  // The folder's key below the source folder.
  std::string Relative;
  bool BareNames = false;
  std::vector<JournalMove> Moves;
  bool MovedIn = false;
  bool Settled = false;

  // A token no other run shares.
  static std::string NewToken();
  // Writes the journal at path whole and on the disk; false (errno set)
  // when it could not be, and then no part of it is left.
  bool Create(const std::string& path);
  // The journal at path; nothing when there is none or it was cut off
  // before it was whole (no file was moved then).
  static std::optional<ResequenceJournal> Read(const std::string& path);
  // Removes the file at path when it is a journal or what a kill left of
  // one (a file of any other content is left alone); true when none is left.
  static bool Remove(const std::string& path);

  // Each mark is on the disk when it returns true.
  bool MarkFailed(size_t index);
  bool MarkMovedIn();
  bool MarkSettled();

 private:
  bool Append(const std::string& mark);
  std::string path_;
};

}  // namespace glx
