#include "model/imaging/files/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/io/FileDescriptor.h"

namespace glx {

MappedFile::~MappedFile() {
  if (size_ != 0) munmap(const_cast<uint8_t*>(data_), size_);
}

bool MappedFile::Open(const std::string& path) {
  // Non-blocking, so a named pipe fails the regular-file test below
  // instead of waiting for a writer.
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.valid()) return false;
  const int fd = file.get();
  struct stat info {};
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (ok && info.st_size > 0) {
    void* map = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ok = map != MAP_FAILED;
    if (ok) {
      data_ = static_cast<const uint8_t*>(map);
      size_ = static_cast<size_t>(info.st_size);
    }
  }
  return ok;
}

}  // namespace glx
