#pragma once
// Writes a new file beside its target and renames it over the target only
// once it is complete: a failed or interrupted write never costs the old
// file (originals are rewritten in place when the user rotates them). A
// target that is a symbolic link is replaced where the link points, so the
// link survives.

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
  std::string target_;
  std::string temporary_;
  FILE* stream_ = nullptr;
};

}  // namespace glx
