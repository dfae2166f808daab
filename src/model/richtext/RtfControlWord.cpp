/*
 * Splits what follows one backslash into a name, a parameter, that parameter's value and the end
 * offset, never reading past the input. A hex escape takes up to two bytes. Any other byte that is
 * not a lower-case letter is a one-byte symbol. A lettered word takes a capped run of letters,
 * then a capped run of digits and minus signs.
 */
#include "model/richtext/RtfControlWord.h"

#include <limits>

namespace glx {
namespace {

// Rich edit never writes longer names or parameters; the caps keep a run of
// junk from being taken as one word.
constexpr std::size_t kMaxName = 48;
constexpr std::size_t kMaxParam = 16;

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A leading minus sign and the digits after it; saturates instead of
// overflowing on huge parameters.
int32_t ParamValue(std::string_view param) {
  std::size_t i = 0;
  const bool negative = !param.empty() && param[0] == '-';
  if (negative) ++i;
  int64_t value = 0;
  for (; i < param.size() && IsDigit(param[i]); ++i) {
    value = value * 10 + (param[i] - '0');
    if (value > std::numeric_limits<int32_t>::max()) {
      // On overflow the value pins at INT32_MAX, or at INT32_MAX + 1 when negative, so that
      // negating gives INT32_MIN: "-99999999999" reads as -2147483648.
      value = std::numeric_limits<int32_t>::max() + int64_t{negative};
      break;
    }
  }
  return static_cast<int32_t>(negative ? -value : value);
}

std::size_t RunEnd(std::string_view rtf, std::size_t pos, std::size_t max, bool (*in)(char)) {
  // Clamps the scan window to the end of the input, so a word near the end stops there.
  const std::size_t limit = pos + max < rtf.size() ? pos + max : rtf.size();
  while (pos < limit && in(rtf[pos])) ++pos;
  return pos;
}

}  // namespace

bool RtfControlWord::IsLettered() const { return !name.empty() && IsLower(name[0]); }

RtfControlWord ReadControlWord(std::string_view rtf, std::size_t backslash) {
  RtfControlWord word;
  const std::size_t start = backslash + 1;
  if (start >= rtf.size()) {
    word.end = rtf.size();
    return word;
  }
  if (rtf[start] == '\'') {
    word.name = rtf.substr(start, 1);
    const std::size_t digits = start + 1;
    // A cut escape such as "\'4" at the very end keeps its one digit as parameter and gets value
    // -1.
    word.end = digits + 2 <= rtf.size() ? digits + 2 : rtf.size();
    word.param = rtf.substr(digits, word.end - digits);
    const int high = word.param.size() == 2 ? HexDigit(word.param[0]) : -1;
    const int low = word.param.size() == 2 ? HexDigit(word.param[1]) : -1;
    word.value = high < 0 || low < 0 ? -1 : high * 16 + low;
    return word;
  }
  if (!IsLower(rtf[start])) {
    word.name = rtf.substr(start, 1);
    word.end = start + 1;
    return word;
  }
  const std::size_t nameEnd = RunEnd(rtf, start, kMaxName, IsLower);
  // The parameter run accepts minus signs anywhere, but ParamValue reads only a leading one:
  // "\b1-2" gives param "1-2" and value 1.
  const std::size_t paramEnd =
      RunEnd(rtf, nameEnd, kMaxParam, [](char c) { return IsDigit(c) || c == '-'; });
  word.name = rtf.substr(start, nameEnd - start);
  word.param = rtf.substr(nameEnd, paramEnd - nameEnd);
  word.value = ParamValue(word.param);
  word.end = paramEnd;
  return word;
}

}  // namespace glx
