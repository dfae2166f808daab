#pragma once
// The class library's formatter, typed. Placeholders:
//   %[-][width][.precision]type
//   s  text (precision: at most that many bytes)
//   d  signed decimal (precision: at least that many digits, zero-filled)
//   u  unsigned decimal, x hexadecimal (upper-case letters, as the class
//      library prints them; precision as for d)
//   f  fixed-point number, precision decimals (2 when none is given), '.' as
//      decimal point whatever the locale, halves rounded away from zero
//   %% one percent sign
// The type letter may be upper- or lower-case. Width pads with blanks on the
// left, or on the right with '-'; a leading 0 is read as part of the width,
// so "%0.6x" means width 0 and at least six digits. Widths and precisions
// above 99999 are refused.
//
// Templates come from string resources and some from the user (the hit
// counter text), so every mismatch between the format and the arguments is a
// FormatError, never undefined behaviour.

#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace glx {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument: a text, an integer or a floating-point number. A text is
// held as a view, so it must outlive the call that formats it.
class FormatArg {
 public:
  enum class Kind { kText, kInteger, kReal };

  FormatArg(std::string_view text) : kind_(Kind::kText), text_(text) {}
  FormatArg(const char* text) : kind_(Kind::kText), text_(text) {}
  FormatArg(const std::string& text) : kind_(Kind::kText), text_(text) {}
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  FormatArg(T value) : kind_(Kind::kInteger), integer_(static_cast<int64_t>(value)) {}
  FormatArg(double value) : kind_(Kind::kReal), real_(value) {}
  // Neither is a number or a text to a template; without these they would
  // quietly become real numbers.
  FormatArg(bool) = delete;
  FormatArg(char) = delete;

  Kind kind() const { return kind_; }
  std::string_view text() const { return text_; }
  int64_t integer() const { return integer_; }
  double real() const { return real_; }

 private:
  Kind kind_;
  union {
    std::string_view text_;
    int64_t integer_;
    double real_;
  };
};

// Appends the format with its arguments filled in to the output. Throws
// FormatError when a placeholder is malformed, has no argument or the wrong
// kind of argument, or when arguments are left over; the output may then
// hold a part of the result.
void AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args);

// The formatted text; throws as AppendFormat.
template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  std::string out;
  if constexpr (sizeof...(Args) == 0) {
    AppendFormat(out, format, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    AppendFormat(out, format, list);
  }
  return out;
}

}  // namespace glx
