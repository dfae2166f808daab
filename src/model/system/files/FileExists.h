#pragma once
// Whether a path names an existing regular file (a symbolic link counts by
// what it points to). Folders, devices and pipes are no files here.

#include <string>

namespace glx {

bool FileExists(const std::string& path);
// Whether anything at all stands at path: a file of any kind, a folder, or
// a symbolic link, dangling or not, which is not followed.
bool EntryExists(const std::string& path);

}  // namespace glx
