#pragma once
// Whether a path names an existing regular file (a symbolic link counts by
// what it points to). Folders, devices and pipes are no files here.

#include <string>

namespace glx {

bool FileExists(const std::string& path);

}  // namespace glx
