/*
 * Returns a symbolic link's resolved target through realpath, which follows every link in a chain,
 * and otherwise the path unchanged.
 */
#include "platform/io/LinkTarget.h"

#include <sys/stat.h>

#include <cstdlib>

namespace glx {

std::string LinkTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string target(resolved);
  ::free(resolved);
  return target;
}

}  // namespace glx
