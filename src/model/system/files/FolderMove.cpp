#include "model/system/files/FolderMove.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>

#include "model/system/files/FileCopies.h"
#include "model/system/files/FileRenames.h"
#include "model/system/files/Folders.h"
#include "model/system/files/PathText.h"
#include "platform/io/DescriptorIo.h"
#include "platform/io/FolderSync.h"
#include "platform/io/FileDescriptor.h"
#include "platform/io/WriteTemporaries.h"

namespace glx {
namespace {

bool IsBlank(const std::string& path) { return path.find_first_not_of(" \t") == std::string::npos; }

bool Inside(const std::string& folder, const std::string& path) { return !IsOutsideFolder(folder, path); }

// The link at the first path recreated at the second with the same
// target: the copy of a symbolic link that a rename across file systems
// needs.
bool CopyLink(const std::string& from, const std::string& to) {
  std::error_code error;
  std::filesystem::path target = std::filesystem::read_symlink(from, error);
  return !error && symlink(target.c_str(), to.c_str()) == 0;
}

bool SameLinkTarget(const std::string& a, const std::string& b) {
  std::error_code errorA, errorB;
  const std::filesystem::path targetA = std::filesystem::read_symlink(a, errorA);
  const std::filesystem::path targetB = std::filesystem::read_symlink(b, errorB);
  return !errorA && !errorB && targetA == targetB;
}

bool SameBytes(const std::string& a, const std::string& b) {
  FileDescriptor first(open(a.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  FileDescriptor second(open(b.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  struct stat infoA {}, infoB {};
  if (!first.valid() || !second.valid() || fstat(first.get(), &infoA) != 0 || fstat(second.get(), &infoB) != 0 ||
      infoA.st_size != infoB.st_size)
    return false;
  std::vector<char> bufferA(64 * 1024), bufferB(64 * 1024);
  for (;;) {
    const ReadResult readA = ReadFully(first.get(), bufferA.data(), bufferA.size());
    const ReadResult readB = ReadFully(second.get(), bufferB.data(), bufferB.size());
    if (readA.Error != 0 || readB.Error != 0 || readA.Bytes != readB.Bytes) return false;
    if (readA.Bytes == 0) return true;
    if (!std::equal(bufferA.begin(), bufferA.begin() + std::ptrdiff_t(readA.Bytes), bufferB.begin())) return false;
  }
}

int Errno(bool ok) { return ok ? 0 : errno; }

// The file's bytes are on the disk; 0 or errno.
int SyncFile(const std::string& path) {
  FileDescriptor file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  return Errno(file.valid() && fsync(file.get()) == 0);
}

std::string FolderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

// The original goes once its copy, and the name that holds the copy, are
// on the disk; 0 or errno.
int RemoveOriginal(const std::string& from, const std::string& to, bool isLink) {
  int error = isLink ? 0 : SyncFile(to);
  if (error == 0) error = SyncFolder(FolderOf(to));
  return error != 0 ? error : Errno(unlink(from.c_str()) == 0);
}

// A whole, synced copy of a regular file under a new temporary name in the
// target's folder, with the original's times (info); 0, with the copy's
// path in temporary, or errno.
int CopyToTemporary(const std::string& from, const struct stat& info, const std::string& to,
                    std::string& temporary) {
  const std::string folder = FolderOf(to);
  // The copy refuses a taken name, so what it made is ours to remove.
  const std::string name = CreateWriteTemporary(FileNamePart(to), [&](const std::string& candidate) {
    return CopyFileTo(from, JoinPath(folder, candidate), true);
  });
  if (name.empty()) return errno;
  temporary = JoinPath(folder, name);
  // A move keeps when the file was last changed, as a rename does; a file
  // system that cannot take the time still gets the whole file.
  const timespec times[2] = {info.st_atim, info.st_mtim};
  (void)utimensat(AT_FDCWD, temporary.c_str(), times, AT_SYMLINK_NOFOLLOW);
  const int error = SyncFile(temporary);
  if (error != 0) unlink(temporary.c_str());
  return error;
}

// A move that rename cannot make, as a copy; 0 or errno.
int MoveAcrossFileSystems(const std::string& from, const std::string& to) {
  struct stat info {}, there {};
  if (lstat(from.c_str(), &info) != 0) return errno;
  const bool isLink = S_ISLNK(info.st_mode);
  if (!isLink && !S_ISREG(info.st_mode)) return EXDEV;
  if (lstat(to.c_str(), &there) == 0) {
    // An earlier move ended between putting the copy in place and removing
    // the original.
    const bool finished = isLink ? S_ISLNK(there.st_mode) && SameLinkTarget(from, to)
                                 : S_ISREG(there.st_mode) && SameBytes(from, to);
    return finished ? RemoveOriginal(from, to, isLink) : EEXIST;
  }
  if (isLink) {
    if (!CopyLink(from, to)) return errno;
  } else {
    std::string temporary;
    if (const int error = CopyToTemporary(from, info, to, temporary); error != 0) return error;
    if (!RenameNoReplace(temporary, to)) {
      const int error = errno;
      unlink(temporary.c_str());
      return error;
    }
  }
  if (const int error = SyncFolder(FolderOf(to)); error != 0) {
    unlink(to.c_str());
    return error;
  }
  return Errno(unlink(from.c_str()) == 0);
}

int MoveEntry(const std::string& from, const std::string& to) {
  if (RenameNoReplace(from, to)) return 0;
  return errno == EXDEV ? MoveAcrossFileSystems(from, to) : errno;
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

std::vector<FolderMoveFailure> MoveFolderContents(const std::string& source, const std::string& destination,
                                                  bool recurse, bool move) {
  if (!FolderExists(destination) && !CreateFolder(destination, false)) return {{source, errno}};
  // What moves whose process ended left under a temporary name.
  RemoveAbandonedTemporaries(destination);
  std::vector<FolderMoveFailure> failures;
  for (const FolderEntry& entry : ListUndottedEntries(source)) {
    const std::string from = JoinPath(source, entry.name);
    const std::string to = JoinPath(destination, entry.name);
    if (entry.is_folder && recurse) {
      std::vector<FolderMoveFailure> inner = MoveFolderContents(from, to, true, move);
      failures.insert(failures.end(), inner.begin(), inner.end());
    } else if (move) {
      if (const int error = MoveEntry(from, to); error != 0) failures.push_back({from, error});
    } else if (!entry.is_folder && !CopyFileTo(from, to, false)) {
      failures.push_back({from, errno});
    }
  }
  if (move) rmdir(RemoveTrailingBackslash(source).c_str());
  return failures;
}

}  // namespace glx
