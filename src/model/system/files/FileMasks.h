#pragma once
#include <string>

namespace glx {

// Deletes every entry that is not a folder in the folder of mask whose name
// matches the wildcard pattern after the mask's last '/' ("gbg~*.*").
// Symbolic links are removed as links. Names taken from the user's settings
// must not be passed here: delete those by their literal path.
void DeleteFilesByMask(const std::string& mask);

}  // namespace glx
