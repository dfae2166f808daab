#include "model/system/files/FileMasks.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/Wildcard.h"

namespace glx {

void DeleteFilesByMask(const std::string& folder, const std::vector<std::string>& patterns) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  int fd = dirfd(dir);
  const auto matches = [&patterns](const char* name) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [name](const std::string& pattern) { return MatchesWildcard(name, pattern); });
  };
  // The name first: an exhibit folder holds thousands of entries, and only
  // the few that match need a look at what they are.
  while (dirent* entry = readdir(dir)) {
    if (!matches(entry->d_name)) continue;
    struct stat info {};
    if (fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(info.st_mode)) continue;
    unlinkat(fd, entry->d_name, 0);
  }
  closedir(dir);
}

}  // namespace glx
