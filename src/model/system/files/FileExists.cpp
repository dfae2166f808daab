/*
 * Tests paths with stat, which follows links, for regular files, and with lstat, which does not
 * follow them, for any entry.
 */
#include "model/system/files/FileExists.h"

#include <sys/stat.h>

namespace glx {

bool FileExists(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool EntryExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace glx
