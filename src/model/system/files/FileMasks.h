#pragma once
#include <string>
#include <vector>

namespace glx {

// Deletes every entry that is not a folder in folder whose name matches one
// of the wildcard patterns ("gbg~*.*"), going through the folder once.
// Symbolic links are removed as links. Names taken from the user's settings
// must not be passed here: delete those by their literal path.
void DeleteFilesByMask(const std::string& folder, const std::vector<std::string>& patterns);

}  // namespace glx
