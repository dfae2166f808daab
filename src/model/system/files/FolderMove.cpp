#include "model/system/files/FolderMove.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "model/system/files/FileCopies.h"
#include "model/system/files/FileRenames.h"
#include "model/system/files/Folders.h"
#include "model/system/files/PathText.h"
#include "platform/io/FolderSync.h"
#include "platform/io/FileDescriptor.h"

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

// The copy's bytes, and the folder entry that names it, are on the disk:
// only then may the original go.
bool MakeDurable(const std::string& to, bool isLink) {
  if (!isLink) {
    FileDescriptor copy(open(to.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!copy.valid() || fsync(copy.get()) != 0) return false;
  }
  return SyncFolder(std::filesystem::path(to).parent_path().string()) == 0;
}

void MoveEntry(const std::string& from, const std::string& to) {
  if (RenameNoReplace(from, to) || errno != EXDEV) return;
  struct stat info {};
  if (lstat(from.c_str(), &info) != 0) return;
  const bool isLink = S_ISLNK(info.st_mode);
  if (!isLink && !S_ISREG(info.st_mode)) return;
  // Both copies refuse to replace an entry at to, so what they made is
  // theirs to remove.
  if (!(isLink ? CopyLink(from, to) : CopyFileTo(from, to, true))) return;
  if (MakeDurable(to, isLink))
    unlink(from.c_str());
  else
    unlink(to.c_str());
}

}  // namespace

FolderMoveRefusal CheckFolderMove(const std::string& source, const std::string& destination,
                                  const std::string& openProject) {
  if (IsBlank(source)) return FolderMoveRefusal::NoSource;
  if (IsBlank(destination)) return FolderMoveRefusal::NoDestination;
  const std::string from = CanonicalPath(source);
  const std::string to = CanonicalPath(destination);
  if (from == to) return FolderMoveRefusal::SameFolder;
  if (Inside(from, to) || Inside(to, from)) return FolderMoveRefusal::Nested;
  if (!openProject.empty() && Inside(from, CanonicalPath(openProject))) return FolderMoveRefusal::HoldsProject;
  return FolderMoveRefusal::None;
}

std::string PathAfterFolderMove(const std::string& path, const std::string& source,
                                const std::string& destination) {
  if (path.empty() || IsBlank(source) || IsBlank(destination)) return {};
  const std::string from = CanonicalPath(source);
  const std::string at = CanonicalPath(path);
  if (at == from || !Inside(from, at)) return {};
  return JoinPath(CanonicalPath(destination), at.substr(from.size() + (from.ends_with('/') ? 0 : 1)));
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
