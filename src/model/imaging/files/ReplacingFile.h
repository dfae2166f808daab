#pragma once
// Writes a new file beside its target and moves it over the target only
// once it is complete: a failed or interrupted write never costs the old
// file, and no reader ever sees half a file. Where the file system allows,
// the new file has no name until it is complete: a target that does not
// exist yet is then linked in directly, and nothing is left behind when the
// program stops mid-write. Only a file that replaces another is synced
// first, taking over the replaced file's permissions.
//
// A target is named one of two ways:
// - by path, for the user's own originals, which are rewritten in place when
//   the user turns them: a target that is a symbolic link is replaced where
//   the link points, so the link survives;
// - by a name in an open folder, for what a build writes: a symbolic link at
//   the name is itself replaced by the new file and what it points to is
//   never touched; a replaced file keeps its permissions with the owner's
//   write permission added, as a build's output stays writable.
//
// Every operation returning false leaves errno set to the system's reason.

#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <string>

#include "platform/io/FileDescriptor.h"
#include "platform/io/WriteTemporaries.h"

namespace glx {

// A new file that cannot be unnamed while it is written is named by
// WriteTemporaryName (WriteTemporaries.h): RemoveAbandonedTemporaries
// there removes what a writer that ended mid-write left behind.

class ReplacingFile {
 public:
  explicit ReplacingFile(const std::string& target);
  // name in the open folder, whose descriptor this takes over.
  ReplacingFile(FileDescriptor folder, std::string name);
  ~ReplacingFile();  // removes the temporary file unless committed
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the temporary file in the target's folder; false when it cannot.
  // mode is what a new target gets (the umask applies), as open takes it;
  // a replaced file's own permissions win over it.
  bool Open(mode_t mode = 0666);
  // A buffered stream over the new file, for writers that stream; null
  // before Open.
  FILE* Stream();
  // Appends size bytes with one write call, not through the stream.
  bool Write(const void* data, size_t size);
  // Appends the rest of the open file source.
  bool CopyFrom(int source);
  // Finishes the temporary file and moves it over the target. False
  // (target untouched) on any error.
  bool Commit();

 private:
  // Gives the unnamed file a temporary name beside the target.
  bool LinkBeside();
  // Records the first failure (errno) and returns false.
  bool Fail();

  FileDescriptor folder_;  // the target's folder; invalid when it could not be opened
  std::string name_;       // the target's name in folder_
  bool followsLink_;       // named by path: a link at the target is followed
  int error_ = 0;          // why folder_ could not be opened, then the first failure
  std::string temporary_;  // the new file's name in folder_ until it is the target's
  bool unnamed_ = false;   // the new file has no name yet
  FileDescriptor fd_;
  FILE* stream_ = nullptr;  // owns fd_'s descriptor once made
};

}  // namespace glx
