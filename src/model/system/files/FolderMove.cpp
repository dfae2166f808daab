#include "model/system/files/FolderMove.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "model/system/files/FileCopies.h"
#include "model/system/files/FileRenames.h"
#include "model/system/files/Folders.h"
#include "model/system/files/PathText.h"

namespace glx {
namespace {

bool IsBlank(const std::string& path) { return path.find_first_not_of(" \t") == std::string::npos; }

bool Inside(const std::string& folder, const std::string& path) { return !IsOutsideFolder(folder, path); }

// A symbolic link recreated at to with the same target; the copy a rename
// across file systems needs.
bool CopyLink(const std::string& from, const std::string& to) {
  std::error_code error;
  std::filesystem::path target = std::filesystem::read_symlink(from, error);
  return !error && symlink(target.c_str(), to.c_str()) == 0;
}

void MoveEntry(const std::string& from, const std::string& to) {
  if (RenameNoReplace(from, to) || errno != EXDEV) return;
  struct stat info {};
  if (lstat(from.c_str(), &info) != 0) return;
  bool copied = S_ISLNK(info.st_mode) ? CopyLink(from, to) : S_ISREG(info.st_mode) && CopyFileTo(from, to, true);
  if (copied) unlink(from.c_str());
}

}  // namespace

FolderMoveRefusal CheckFolderMove(const std::string& source, const std::string& destination,
                                  const std::vector<std::string>& projects) {
  if (IsBlank(source)) return FolderMoveRefusal::NoSource;
  if (IsBlank(destination)) return FolderMoveRefusal::NoDestination;
  const std::string from = CanonicalPath(source);
  const std::string to = CanonicalPath(destination);
  if (from == to) return FolderMoveRefusal::SameFolder;
  if (Inside(from, to) || Inside(to, from)) return FolderMoveRefusal::Nested;
  for (const std::string& project : projects)
    if (!project.empty() && Inside(from, CanonicalPath(project))) return FolderMoveRefusal::HoldsProject;
  return FolderMoveRefusal::None;
}

void MoveFolderContents(const std::string& source, const std::string& destination, bool recurse,
                        bool move) {
  if (!FolderExists(destination) && !CreateFolderTree(destination)) return;
  for (const FolderEntry& entry : ListUndottedEntries(source)) {
    const std::string from = JoinPath(source, entry.name);
    const std::string to = JoinPath(destination, entry.name);
    if (entry.is_folder && recurse)
      MoveFolderContents(from, to, true, move);
    else if (move)
      MoveEntry(from, to);
    else if (!entry.is_folder)
      CopyFileTo(from, to, false);
  }
  if (move) rmdir(RemoveTrailingBackslash(source).c_str());
}

}  // namespace glx
