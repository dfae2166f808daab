#pragma once
// Removing cache files safely. A cache file is only ever removed while
// nothing holds it: every open data file keeps a lock on its file, so a
// file that cannot be locked here belongs to a live cache (in this program
// or another instance) and is left alone. A symbolic link in place of a
// cache file is removed as a link; what it points to is never touched.

#include <string>
#include <string_view>

namespace glx {

// Removes path when it is a symbolic link, or a regular file that nothing
// holds. True when it was removed.
bool RemoveUnusedFile(const std::string& path);

// As RemoveUnusedFile, but keeps a file whose data-file header carries
// fileType (zero-padded over the whole field). A file too short for a header
// is removed. True when it was removed.
bool RemoveForeignFile(const std::string& path, std::string_view fileType);

}  // namespace glx
