#pragma once
#include <string_view>

namespace glx {

// True when name matches pattern with the system's wildcard rules ('*' any
// run of characters, '?' one character, "*.*" every name).
bool MatchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace glx
