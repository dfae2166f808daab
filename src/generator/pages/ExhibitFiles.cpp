/*
 * Turns an output path into an open descriptor of its folder plus a bare name, so that every write
 * goes through the *at calls relative to that descriptor. OpenExhibitFolder starts from an anchor
 * and walks the remaining parts with EnterFolder. The write, copy and delete functions build on
 * OpenExhibitEntry, or on ExhibitFolders, which keeps one descriptor per folder path and hands out
 * duplicates. The files themselves go through ReplacingFile.
 */
#include "generator/pages/ExhibitFiles.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "model/imaging/files/ReplacingFile.h"
#include "model/project/tree/NodeData.h"
#include "model/system/files/Folders.h"
#include "model/system/files/PathText.h"

namespace glx {
namespace {

// O_PATH: entering a folder needs the right to search it, not to read it.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

struct SplitPath {
  std::string folder;
  std::string name;
};

// Cuts at the last '/': "a/b/c" gives {"a/b", "c"}, "/x" gives {"/", "x"} and a bare "x" gives
// {".", "x"}.
SplitPath Split(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

// Where folder is entered from (the exhibit folder, or for a folder outside
// it the folder itself) and the part below that, entered without links.
struct Anchor {
  std::string top;
  std::string below;
};

Anchor AnchorOf(const std::string& folder) {
  const std::string& root = GetExhibitRoot();
  // Without an absolute exhibit root there is nothing to walk below, so the folder is opened whole
  // in one step, just as a folder outside the root is.
  if (root.empty() || root[0] != '/' || IsOutsideFolder(root, folder)) return {folder, {}};
  if (folder.size() <= root.size()) return {root, {}};
  // The part below is whatever follows the root together with the separator that
  // AddTrailingBackslash puts after it.
  return {root, folder.substr(AddTrailingBackslash(root).size())};
}

FileDescriptor EnterFolder(int parent, const std::string& name, bool create) {
  // Refusing "." and ".." keeps each step one level down, so the walk cannot climb back above its
  // anchor.
  if (name == "." || name == "..") {
    errno = EINVAL;
    return {};
  }
  FileDescriptor fd(openat(parent, name.c_str(), kFolderFlags | O_NOFOLLOW));
  // Only a missing folder is made. An EEXIST from mkdirat means another writer made it in between,
  // so the open is simply tried again.
  if (!fd.valid() && errno == ENOENT && create) {
    if (mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) return {};
    fd = FileDescriptor(openat(parent, name.c_str(), kFolderFlags | O_NOFOLLOW));
  }
  if (!fd.valid()) {
    // errno is saved before fstatat can change it. A link at the name, which O_NOFOLLOW with
    // O_DIRECTORY refuses to enter, is reported as ELOOP whatever error the open gave.
    const int error = errno;
    struct stat info {};
    const bool link = fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
    errno = link ? ELOOP : error;
  }
  return fd;
}

bool OpenEntryOf(const std::string& path, ExhibitEntry& entry, ExhibitFolders* held) {
  return held ? held->OpenEntry(path, entry) : OpenExhibitEntry(path, entry);
}

}  // namespace

FileDescriptor OpenExhibitFolder(const std::string& folder, bool create) {
  const Anchor anchor = AnchorOf(RemoveTrailingBackslash(folder));
  // The anchor is opened without O_NOFOLLOW, so the exhibit root may itself be a link. An empty
  // top opens the current folder.
  FileDescriptor fd(open(anchor.top.empty() ? "." : anchor.top.c_str(), kFolderFlags));
  size_t start = 0;
  while (fd.valid() && start < anchor.below.size()) {
    size_t slash = anchor.below.find('/', start);
    if (slash == std::string::npos) slash = anchor.below.size();
    const std::string part = anchor.below.substr(start, slash - start);
    start = slash + 1;
    // Empty parts, left by doubled or trailing slashes, are skipped. A failed step leaves fd
    // invalid, which ends the loop with errno from EnterFolder.
    if (!part.empty()) fd = EnterFolder(fd.get(), part, create);
  }
  return fd;
}

bool OpenExhibitEntry(const std::string& path, ExhibitEntry& entry, bool create) {
  SplitPath split = Split(path);
  entry.folder = OpenExhibitFolder(split.folder, create);
  entry.name = std::move(split.name);
  return entry.folder.valid();
}

bool MakeExhibitFolder(const std::string& folder) { return OpenExhibitFolder(folder, true).valid(); }

bool ExhibitFolders::OpenEntry(const std::string& path, ExhibitEntry& entry) {
  SplitPath split = Split(path);
  int folder = -1;
  {
    std::lock_guard lock(mutex_);
    auto held = open_.find(split.folder);
    if (held == open_.end()) {
      FileDescriptor opened = OpenExhibitFolder(split.folder, false);
      if (!opened.valid()) return false;
      held = open_.emplace(std::move(split.folder), std::move(opened)).first;
    }
    // Held folders stay open until this object goes, so the number may be
    // used once the lock is left: the other writers need not wait for the
    // copy below.
    folder = held->second.get();
  }
  // Each file's writer owns its folder's descriptor.
  entry.folder = FileDescriptor(fcntl(folder, F_DUPFD_CLOEXEC, 0));
  entry.name = std::move(split.name);
  return entry.folder.valid();
}

bool WriteExhibitFile(const std::string& path, const void* data, size_t size, ExhibitFolders* held) {
  ExhibitEntry entry;
  if (!OpenEntryOf(path, entry, held)) return false;
  ReplacingFile file(std::move(entry.folder), entry.name);
  return file.Open() && file.Write(data, size) && file.Commit();
}

bool CopyIntoExhibit(const std::string& source, const std::string& path, bool keepExisting,
                     ExhibitFolders* held) {
  // Non-blocking, so a named pipe fails the regular-file test below
  // instead of waiting for a writer.
  FileDescriptor in(open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat info {};
  if (!in.valid() || fstat(in.get(), &info) != 0) return false;
  if (!S_ISREG(info.st_mode)) {
    errno = EISDIR;
    return false;
  }
  ExhibitEntry entry;
  if (!OpenEntryOf(path, entry, held)) return false;
  // If fstatat fails because nothing is there, the copy goes on. Only an existing entry that is
  // not a link stops it.
  struct stat existing {};
  if (keepExisting && fstatat(entry.folder.get(), entry.name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
      !S_ISLNK(existing.st_mode)) {
    errno = EEXIST;
    return false;
  }
  ReplacingFile file(std::move(entry.folder), entry.name);
  // Only the source's permission bits are carried over; the set-id and sticky bits are masked off.
  return file.Open(info.st_mode & 0777) && file.CopyFrom(in.get()) && file.Commit();
}

bool DeleteExhibitFolderTree(const std::string& folder) {
  ExhibitEntry entry;
  // The tree is removed by name through its parent's descriptor. A parent that cannot be entered
  // because it is missing means nothing is there, which counts as done.
  if (!OpenExhibitEntry(RemoveTrailingBackslash(folder), entry)) return errno == ENOENT;
  return DeleteFolderTreeAt(entry.folder.get(), entry.name);
}

}  // namespace glx
