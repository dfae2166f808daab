#pragma once
// The writer of one generated file (a page or a style sheet). A file is
// written piece by piece: each piece is preceded by a given number of CR LF
// pairs, line ends inside a piece stay as they are (bare LF in templates),
// and an empty piece writes nothing, not even its line ends. Bytes go out
// unchanged.
//
// The pieces are kept in memory and the file is replaced whole when it is
// closed: written with one write beside its name inside the exhibit folder
// and moved over it (ExhibitFiles), so a reader, or a build stopped at any
// moment, finds the old file or the new one and never a part, and a link
// planted at the name is replaced rather than written through.
//
// The first failure of the file's life (it could not be created or the
// closing failed) is kept and Close reports it. Whoever runs the build asks
// Close, so a file that was not written never passes for a written one.

#include <memory>
#include <string>
#include <string_view>

namespace glx {

class ReplacingFile;

class TFileBase {
 public:
  TFileBase();
  virtual ~TFileBase();
  TFileBase(const TFileBase&) = delete;
  TFileBase& operator=(const TFileBase&) = delete;

  // Closes a file still open, then starts the new file for path; false when
  // it cannot be created there.
  bool Open(const std::string& path);
  // Puts the file in place; false when the file opened last failed at any
  // point (Error and Path say how and which).
  bool Close();
  bool IsOpen() const { return file_ != nullptr; }

  // Nothing for an empty text; else lineEnds CR LF pairs and the text.
  void WriteString(std::string_view text, int lineEnds);
  void WriteLineEnds(int count);

  // The errno of the first failure of the file opened last; 0 when none.
  int Error() const { return error_; }
  // The file opened last.
  const std::string& Path() const { return path_; }

 private:
  void Fail(int error);

  std::unique_ptr<ReplacingFile> file_;
  std::string path_;
  int error_ = 0;
  std::string pending_;
};

}  // namespace glx
