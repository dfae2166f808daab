#include "model/system/files/FileMasks.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Wildcard.h"

namespace glx {

void DeleteFilesByMask(const std::string& mask) {
  size_t slash = mask.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string(".") : mask.substr(0, slash + 1);
  std::string pattern = slash == std::string::npos ? mask : mask.substr(slash + 1);
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  int fd = dirfd(dir);
  // The name first: an exhibit folder holds thousands of entries, and only
  // the few that match need a look at what they are.
  while (dirent* entry = readdir(dir)) {
    if (!MatchesWildcard(entry->d_name, pattern)) continue;
    struct stat info {};
    if (fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(info.st_mode)) continue;
    unlinkat(fd, entry->d_name, 0);
  }
  closedir(dir);
}

}  // namespace glx
