#pragma once
// The writer of one generated file (a page or a style sheet). A file is
// written piece by piece: each piece is preceded by a given number of CR LF
// pairs, line ends inside a piece stay as they are (bare LF in templates),
// and an empty piece writes nothing, not even its line ends. Bytes go out
// unchanged. Write errors on an open file are not looked at.

#include <string>
#include <string_view>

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
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // Nothing for an empty text; else lineEnds CR LF pairs and the text.
  void WriteString(std::string_view text, int lineEnds);
  void WriteLineEnds(int count);

 private:
  void Flush();

  int fd_ = -1;
  std::string pending_;
};

}  // namespace glx
