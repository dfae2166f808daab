#include "platform/AsciiCase.h"

#include <algorithm>

namespace glx {

char LowerAtoZ(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAtoZ(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = LowerAtoZ(c);
  return result;
}

bool EqualIgnoringAtoZ(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerAtoZ(x) == LowerAtoZ(y); });
}

}  // namespace glx
