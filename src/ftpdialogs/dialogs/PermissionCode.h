#pragma once
// PermissionCode: the permissions dialog's UNIX mode, the three octal
// digits read as a decimal number (755 is rwxr-xr-x), and the nine check
// boxes that show it. A box is named by its tag: the bit's value (4 read,
// 2 write, 1 execute) plus kOwner or kGroup for those digits.

#include <array>
#include <string>
#include <string_view>

namespace glx::ftp {

class PermissionCode {
 public:
  static constexpr int kOwner = 32;
  static constexpr int kGroup = 16;
  // Owner, group, other; read, write, execute in each.
  static constexpr std::array<int, 9> kTags = {36, 34, 33, 20, 18, 17, 4, 2, 1};

  // The code becomes 0, then the trimmed text's number when it is one;
  // true when it was (the edit then shows the text).
  bool Set(std::string_view text);
  // The edit's text into the code; an empty text or one that is no number
  // keeps the code.
  void TakeEdit(std::string_view text);
  // A box's new state changes its digit.
  void Toggle(int tag, bool ticked);
  bool Ticked(int tag) const;

  int Code() const { return code_; }
  // Decimal text, so 044 reads "44".
  std::string Text() const { return std::to_string(code_); }

 private:
  int code_ = 0;
};

}  // namespace glx::ftp
