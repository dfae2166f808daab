/*
 * Moves entries without replacing an existing target, lists a folder's undotted entries and
 * lower-cases names across a tree. RenameNoReplace is the base. RenameFile adds a message box on
 * failure. LowerCaseNames walks ListUndottedEntries, renames each entry through RenameFile and
 * recurses into real folders under their new names.
 */
#include "model/system/files/FileRenames.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include "model/system/files/PathText.h"
#include "platform/AsciiCase.h"
#include "platform/io/SystemError.h"

namespace glx {

bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only EINVAL or ENOSYS, the errors for a missing flag, fall back; any other errno is a real
  // refusal and passes through as it is.
  if (errno != EINVAL && errno != ENOSYS) return false;
  struct stat info {};
  if (lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

std::vector<FolderEntry> ListUndottedEntries(const std::string& folder) {
  std::vector<FolderEntry> entries;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return entries;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::string name = entry->d_name;
    struct stat info {};
    // Uses lstat, so a link to a folder is no folder; a failed lstat also gives false.
    bool is_folder = lstat(JoinPath(folder, name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    entries.push_back({name, is_folder});
  }
  closedir(dir);
  return entries;
}

bool RenameFile(const std::string& old_path, const std::string& new_path) {
  if (RenameNoReplace(old_path, new_path)) return true;
  // The text is taken at once, before the message box can change errno.
  std::string reason = FormatSystemError(errno);
  CMessage(MsgBox::kIconExclamation).ShowWith2(nullptr, msg::kRenameFailed, old_path, reason);
  return false;
}

void LowerCaseNames(const std::string& folder, bool recurse, bool skip_folder) {
  std::string at = RemoveTrailingBackslash(folder);
  if (!skip_folder) {
    size_t slash = at.find_last_of('/');
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::string lower = at.substr(0, start) + LowerAtoZ(std::string_view(at).substr(start));
    // The walk continues under the new name only when the rename worked; a failure keeps the old
    // spelling.
    if (lower != at && RenameFile(at, lower)) at = lower;
  }
  for (const FolderEntry& entry : ListUndottedEntries(at)) {
    std::string path = JoinPath(at, entry.name);
    std::string lower = LowerAtoZ(entry.name);
    if (lower != entry.name && RenameFile(path, JoinPath(at, lower))) path = JoinPath(at, lower);
    if (recurse && entry.is_folder) LowerCaseNames(path, true, true);
  }
}

}  // namespace glx
