#pragma once
// A file or folder a build could not write, with the system's reason. An
// engine keeps the first one it meets and ends as failed with it, so a full
// disk is never reported as a finished build.

#include <exception>
#include <stdexcept>
#include <string>

namespace glx {

struct FileFailure {
  std::string Path;
  int Error = 0;  // errno
};

// What an engine's thread ends with when its output could not be written:
// "<path>: <the system's text>".
class WriteFailure : public std::runtime_error {
 public:
  explicit WriteFailure(FileFailure failure);
  const FileFailure& Failure() const { return failure_; }

 private:
  FileFailure failure_;
};

// The text of what ended an engine's thread: a WriteFailure names its file.
std::string FailureText(const std::exception_ptr& failure);

}  // namespace glx
