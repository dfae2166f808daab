#pragma once
// Writers that replace a file the user may have put a symbolic link at
// write where the link points, so the link stays.

#include <string>

namespace glx {

// Where a symbolic link at path points; path itself when no link is there
// or the link points nowhere (a dangling link is itself replaced).
std::string LinkTarget(const std::string& path);

}  // namespace glx
