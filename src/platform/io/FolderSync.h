#pragma once
// Puts a folder's entries on the disk: what a durable rename, copy or new
// file needs after its own data, or a crash may lose the name that holds it.

#include <string>

namespace glx {

// fsync of folder (empty: the current folder); 0, or the errno of the open
// or the sync. A file system that cannot sync folders (EINVAL) holds the
// names as well as it ever will, which counts as done.
int SyncFolder(const std::string& folder);

}  // namespace glx
