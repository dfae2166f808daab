#include "model/thumbnails/UnusedFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "model/kdf/KdfFile.h"
#include "model/kdf/KdfHeader.h"
#include "platform/io/FileDescriptor.h"

namespace glx {
namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool CarriesFileType(int fd, std::string_view fileType) {
  unsigned char bytes[kKdfHeaderSize];
  if (KdfReadAt(fd, 0, bytes, sizeof bytes) != sizeof bytes) return false;
  t_KdfHeader wanted;
  wanted.SetFileTypeText(fileType);
  return t_KdfHeader::Decode(bytes).FileType == wanted.FileType;
}

// keep is asked while the file is locked, so its answer still holds when
// the file goes.
bool RemoveUnless(const std::string& path, const std::function<bool(int)>& keep) {
  if (path.empty()) return false;
  // Non-blocking so that a FIFO put in the file's place cannot stall us.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) {
    struct stat link {};
    return errno == ELOOP && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
           ::unlink(path.c_str()) == 0;
  }
  struct stat opened {};
  if (::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return false;
  if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) return false;
  if (keep(file.get())) return false;
  // The name must still lead to the file we locked and judged.
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0 || !SameFile(named, opened)) return false;
  return ::unlink(path.c_str()) == 0;
}

}  // namespace

bool RemoveUnusedFile(const std::string& path) {
  return RemoveUnless(path, [](int) { return false; });
}

bool RemoveForeignFile(const std::string& path, std::string_view fileType) {
  return RemoveUnless(path, [fileType](int fd) { return CarriesFileType(fd, fileType); });
}

}  // namespace glx
