#pragma once
// File-name patterns as the system's wildcard search reads them.

#include <string_view>

namespace glx {

// True when name matches pattern: '*' matches any run of characters, '?' any
// one character or, at the end of the name, none, and a '.' also matches the
// end of the name, so "*.*" matches every name, with or without a dot, and
// "*.htm?" matches both ".htm" and ".html" names. Letters compare without
// regard to case (A to Z only); everything else compares byte by byte.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace glx
