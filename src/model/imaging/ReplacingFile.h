#pragma once
// Writes a new file beside its target and renames it over the target only
// once it is complete: a failed or interrupted write never costs the old
// file (originals are rewritten in place when the user rotates them). A
// target that is a symbolic link is replaced where the link points, so the
// link survives. Where the file system allows, the new file has no name
// until it is complete: a target that does not exist yet is then linked in
// directly, and nothing is left behind when the program stops mid-write.

#include <cstdio>
#include <string>

namespace glx {

class ReplacingFile {
 public:
  explicit ReplacingFile(const std::string& target);
  ~ReplacingFile();  // removes the temporary file unless committed
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the temporary file in the target's folder; false when it cannot.
  bool Open();
  FILE* Stream() const { return stream_; }
  // Finishes the temporary file and moves it over the target, keeping an
  // existing target's permissions. False (target untouched) on any error.
  bool Commit();

 private:
  // Gives the unnamed file a temporary name beside the target.
  bool LinkBeside(int fd);

  bool existed_ = false;  // the target was there when this was made
  std::string target_;
  std::string temporary_;  // the new file's name until it is the target's
  bool unnamed_ = false;   // the new file has no name yet
  FILE* stream_ = nullptr;
};

}  // namespace glx
