#pragma once

#include "model/richtext/RtfControlWord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace glx {

// Reads rich-edit RTF as a row of spaces, group braces, control words and
// text characters. Escapes are resolved here, so that readers see text:
// "\\", "\{" and "\}" give their second byte, "\'hh" a code page 1252
// character and "\uN" a Unicode character, both as UTF-8, with the "\ucN"
// fallback characters after "\uN" skipped. "{\*...}" destination groups
// (generator names and the like) are skipped whole. Bytes outside
// 0x20..0x7F are not RTF text and are passed over, as are decoded control
// characters. The delimiting space after a lettered control word belongs to
// the word.
class RtfScanner {
 public:
  enum class Kind { Space, OpenGroup, CloseGroup, Word, Text };

  struct Token {
    Kind kind = Kind::Text;
    RtfControlWord word;  // Word only
    std::string text;     // Text only: one character, UTF-8
    bool literal = false; // Text written as itself, not as an escape
    std::size_t start = 0;  // where the token begins in the input
  };

  explicit RtfScanner(std::string_view rtf) : rtf_(rtf) {}

  // The next token; false at the end of the input.
  bool Next(Token& token);

  // True when the input at `pos` begins with `bytes`.
  bool InputAt(std::size_t pos, std::string_view bytes) const;

  // Goes on reading at `pos` (never before the current position).
  void SkipTo(std::size_t pos);

 private:
  std::size_t GroupEnd(std::size_t open) const;
  bool SkipFallback();
  bool DecodeUnicode(int32_t value, std::string& text);

  std::string_view rtf_;
  std::size_t pos_ = 0;
  int32_t fallbackLength_ = 1;  // "\ucN"; RTF's default is one
  int32_t fallbackLeft_ = 0;
  char32_t highSurrogate_ = 0;
};

}  // namespace glx
