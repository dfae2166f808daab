#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace glx {

// What follows a backslash in RTF. A control word is a run of lower-case
// letters with an optional parameter of digits and minus signs; "\'hh" is a
// hexadecimal escape, named "'" with its two digits as parameter; any other
// byte after the backslash is a control symbol named by that byte ("\*",
// "\~", "\\" ...). A backslash at the very end has an empty name.
struct RtfControlWord {
  std::string_view name;
  std::string_view param;
  // The parameter as a number, held within 32 bits. For "'" the escaped
  // byte, or -1 when the escape is cut short or not hexadecimal.
  int32_t value = 0;
  // First byte after the name and parameter. A delimiting space is not
  // part of the word: readers of text step over it themselves.
  std::size_t end = 0;

  bool Is(std::string_view word) const { return name == word; }
  // A lettered word, which needs a delimiter before text that follows it.
  bool IsLettered() const;
};

// Reads the control word whose backslash stands at `backslash`; never reads
// past the end of `rtf`.
RtfControlWord ReadControlWord(std::string_view rtf, std::size_t backslash);

// True for the bytes that a backslash turns into literal text.
inline bool IsEscapedByte(char c) { return c == '\\' || c == '{' || c == '}'; }

}  // namespace glx
