// Stands in for the program's wildcard matcher in these tests only: enough
// of it ('*', '?') for the masks the tests use.
#include <fnmatch.h>

#include <string>

#include "model/system/Wildcard.h"

namespace glx {

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  return fnmatch(std::string(pattern).c_str(), std::string(name).c_str(), FNM_NOESCAPE) == 0;
}

}  // namespace glx
