#include "platform/Wildcard.h"

#include "platform/AsciiCase.h"

namespace glx {
namespace {

// What the rest of a pattern can match once the name is used up.
bool MatchesEmpty(std::string_view pattern) {
  return pattern.find_first_not_of("*?.") == std::string_view::npos;
}

}  // namespace

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  // Greedy scan that remembers the last '*' and, on a mismatch, lets that
  // star take one more character: linear for the patterns in use, and never
  // worse than name length times pattern length.
  size_t n = 0;
  size_t p = 0;
  size_t star = std::string_view::npos;
  size_t star_name = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_name = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || LowerAtoZ(pattern[p]) == LowerAtoZ(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++star_name;
    } else {
      return false;
    }
  }
  return MatchesEmpty(pattern.substr(p));
}

}  // namespace glx
