#pragma once
// The writer of one generated file (a page or a style sheet). A file is
// written piece by piece: each piece is preceded by a given number of CR LF
// pairs, line ends inside a piece stay as they are (bare LF in templates),
// and an empty piece writes nothing, not even its line ends. Bytes go out
// unchanged.
//
// The first failure of the file's life (it could not be created, a write or
// the closing failed) is kept; later pieces are dropped then, and Close
// reports it. Whoever runs the build asks Close, so a short file never
// passes for a written one.

#include <string>
#include <string_view>

#include "platform/FileDescriptor.h"

namespace glx {

class TFileBase {
 public:
  TFileBase() = default;
  virtual ~TFileBase();
  TFileBase(const TFileBase&) = delete;
  TFileBase& operator=(const TFileBase&) = delete;

  // Closes a file still open, then creates path (an existing file is
  // truncated) for this writer alone; false when it cannot be created or
  // another writer holds it.
  bool Open(const std::string& path);
  // Writes what is pending and closes; false when the file opened last
  // failed at any point (Error and Path say how and which).
  bool Close();
  bool IsOpen() const { return fd_.valid(); }

  // Nothing for an empty text; else lineEnds CR LF pairs and the text.
  void WriteString(std::string_view text, int lineEnds);
  void WriteLineEnds(int count);

  // The errno of the first failure of the file opened last; 0 when none.
  int Error() const { return error_; }
  // The file opened last.
  const std::string& Path() const { return path_; }

 private:
  void Flush();
  void Fail(int error);

  FileDescriptor fd_;
  std::string path_;
  int error_ = 0;
  std::string pending_;
};

}  // namespace glx
