#include "model/kdf/KdfFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/io/DescriptorIo.h"

namespace glx {
namespace {

// Per thread: the thumbnail loader runs data files on its own thread, and a
// shared slot would be a data race.
thread_local int keptError = 0;

int OpenMode(uint32_t access) {
  bool read = access & kKdfRead;
  bool write = access & kKdfWrite;
  if (write) return read ? O_RDWR : O_WRONLY;
  return O_RDONLY;
}

int LockFor(uint32_t access, uint32_t share) {
  if (access & kKdfWrite) return LOCK_EX;
  return (share & kKdfShareWrite) ? 0 : LOCK_SH;
}

// Opens an existing file, or creates it when the disposition allows; a
// file that appears between the two attempts is opened as existing.
int OpenOrCreate(const std::string& path, int flags, int disposition, bool& existed) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    int fd = ::open(path.c_str(), flags);
    if (fd >= 0) {
      existed = true;
      return fd;
    }
    if (errno != ENOENT || disposition == kOpenExisting) return -1;
    fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
      existed = false;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

}  // namespace

KdfHandle KdfCreateFile(const std::string& path, uint32_t access, uint32_t share, int disposition) {
  if (path.empty()) return {};
  if (disposition != kOpenExisting && disposition != kOpenAlways) {
    keptError = EINVAL;
    return {};
  }
  // Non-blocking so that a FIFO cannot stall the open; it is refused below.
  int flags = OpenMode(access) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  bool existed = false;
  int fd = OpenOrCreate(path, flags, disposition, existed);
  if (fd < 0) {
    keptError = errno;
    return {};
  }
  KdfHandle handle(fd, existed, (access & kKdfWrite) != 0);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    keptError = errno;
    return {};
  }
  if (!S_ISREG(info.st_mode)) {
    keptError = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return {};
  }
  int lock = LockFor(access, share);
  if (lock != 0 && ::flock(fd, lock | LOCK_NB) != 0) {
    keptError = errno == EWOULDBLOCK ? EBUSY : errno;
    return {};
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  keptError = existed && disposition == kOpenAlways ? EEXIST : 0;
  return handle;
}

size_t KdfReadAt(int fd, uint64_t offset, void* buffer, size_t size) {
  const ReadResult read = ReadFullyAt(fd, offset, buffer, size);
  if (read.Error != 0) keptError = read.Error;
  return read.Bytes;
}

bool KdfWriteAt(int fd, uint64_t offset, const void* data, size_t size) {
  const int error = WriteFullyAt(fd, offset, data, size);
  if (error != 0) keptError = error;
  return error == 0;
}

int64_t KdfFileSize(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    keptError = errno;
    return -1;
  }
  return info.st_size;
}

int KdfKeptError() { return keptError; }
void KdfKeepError(int code) { keptError = code; }

}  // namespace glx
