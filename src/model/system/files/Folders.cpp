#include "model/system/files/Folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "model/system/desktop/SystemErrorBox.h"
#include "model/system/files/PathText.h"
#include "platform/Blanks.h"
#include "platform/io/DriveType.h"
#include "platform/io/FileDescriptor.h"

namespace glx {
namespace {

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Opens the folder name of parent without following a link. A folder the
// owner may not read is first given back the owner's full rights, as a
// read-only flag would be cleared before deleting.
FileDescriptor OpenFolderNoFollow(int parent, const char* name) {
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  FileDescriptor fd(openat(parent, name, kFlags));
  if (!fd.valid() && errno == EACCES) {
    struct stat info {};
    if (fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode)) {
      fchmodat(parent, name, (info.st_mode & 07777) | S_IRWXU, 0);
      fd = FileDescriptor(openat(parent, name, kFlags));
    }
  }
  if (fd.valid()) {
    struct stat info {};
    if (fstat(fd.get(), &info) == 0) fchmod(fd.get(), (info.st_mode & 07777) | S_IRWXU);
  }
  return fd;
}

void DeleteEntry(int parent, const std::string& name);

// Deletes every entry of the open folder; cancel, when given, may stop it
// before an entry (cancelled is then set).
void ClearFolder(int folder, const CancelCheck& cancel, bool& cancelled) {
  for (const std::string& name : ListFolderEntries(folder)) {
    if (cancel && cancel()) {
      cancelled = true;
      return;
    }
    DeleteEntry(folder, name);
  }
}

// Deletes one entry; what cannot be deleted stays, and its folder with it.
void DeleteEntry(int parent, const std::string& name) {
  struct stat info {};
  if (fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (!S_ISDIR(info.st_mode)) {
    unlinkat(parent, name.c_str(), 0);
    return;
  }
  FileDescriptor folder = OpenFolderNoFollow(parent, name.c_str());
  if (folder.get() < 0) return;
  bool cancelled = false;
  ClearFolder(folder.get(), {}, cancelled);
  unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

// Creates path and its missing parents, calling failed with the reason of
// each one that could not be made; false with errno set when path is no
// folder afterwards.
bool MakeFolderTree(const std::string& path, const std::function<void(int)>& failed) {
  size_t slash = path.find_last_of('/');
  if (slash != std::string::npos) {
    std::string parent = path.substr(0, slash);
    if (!parent.empty() && !IsBareDrive(parent)) MakeFolderTree(parent, failed);
  }
  if (path.empty() || IsFolder(path)) return true;
  if (mkdir(path.c_str(), 0777) == 0 || (errno == EEXIST && IsFolder(path))) return true;
  const int error = errno;
  failed(error);
  errno = error;
  return false;
}

}  // namespace

bool FolderExists(const std::string& path) {
  return IsFolder(RemoveTrailingBackslash(TrimSpaces(path)));
}

std::string CanonicalPath(const std::string& path) {
  std::error_code error;
  std::filesystem::path canonical =
      std::filesystem::weakly_canonical(std::filesystem::absolute(RemoveTrailingBackslash(path), error), error);
  if (error) canonical = std::filesystem::absolute(path, error).lexically_normal();
  return RemoveTrailingBackslash(canonical.string());
}

bool CreateFolderTree(const std::string& path) {
  return MakeFolderTree(path, [](int error) { ShowSystemErrorBox(error); });
}

bool DeleteFolderTree(const std::string& path, const CancelCheck& cancel) {
  const std::string folder = RemoveTrailingBackslash(path);
  // A path still ending in '/' (the root, or "a//") would reach what a link
  // points to instead of the link.
  if (folder.empty() || folder.back() == '/') return false;
  if (IsDotOrDotDot(std::string(FileNamePart(folder)).c_str())) return false;
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0) return false;
  if (S_ISLNK(info.st_mode)) return unlink(folder.c_str()) == 0;
  if (!S_ISDIR(info.st_mode)) return false;
  FileDescriptor fd = OpenFolderNoFollow(AT_FDCWD, folder.c_str());
  if (fd.get() < 0) return false;
  bool cancelled = false;
  ClearFolder(fd.get(), cancel, cancelled);
  if (cancelled || (cancel && cancel())) return false;
  return rmdir(folder.c_str()) == 0;
}

bool DeleteFolderTreeAt(int parent, const std::string& name) {
  if (name.empty() || IsDotOrDotDot(name.c_str())) return false;
  struct stat info {};
  if (fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (S_ISLNK(info.st_mode)) return unlinkat(parent, name.c_str(), 0) == 0;
  if (!S_ISDIR(info.st_mode)) return false;
  DeleteEntry(parent, name);
  return fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

bool CreateFolder(const std::string& path, bool lower_case, const std::string& below) {
  return MakeFolderTree(lower_case ? LowerBelowFolder(path, below) : path, [](int) {});
}

bool IsCdRomPath(const std::string& path) { return GetDriveType(path) == DriveType::CdRom; }

std::vector<std::string> ListFolderEntries(int folder) {
  std::vector<std::string> names;
  FileDescriptor fd(dup(folder));
  if (!fd.valid()) return names;
  DIR* dir = fdopendir(fd.get());
  if (dir == nullptr) return names;
  fd.Release();
  while (dirent* entry = readdir(dir))
    if (!IsDotOrDotDot(entry->d_name)) names.emplace_back(entry->d_name);
  closedir(dir);
  return names;
}

}  // namespace glx
