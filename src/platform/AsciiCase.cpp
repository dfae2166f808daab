/*
 * Folds case for A to Z only, byte by byte, so UTF-8 sequences and all other bytes pass through
 * unchanged.
 */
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
  // The four-iterator std::equal also compares lengths, so texts of different lengths are never
  // equal.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerAtoZ(x) == LowerAtoZ(y); });
}

int CompareIgnoringAtoZ(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return static_cast<unsigned char>(LowerAtoZ(c)); };
  const auto differ = std::mismatch(a.begin(), a.end(), b.begin(), b.end(),
                                    [&](char x, char y) { return lower(x) == lower(y); });
  // At the first differing byte, the folded bytes decide, compared as unsigned values.
  if (differ.first != a.end() && differ.second != b.end()) return lower(*differ.first) < lower(*differ.second) ? -1 : 1;
  // When one text is a prefix of the other, the shorter sorts first, so "ab" comes before "ABC".
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace glx
