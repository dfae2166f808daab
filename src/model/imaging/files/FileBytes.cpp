#include "model/imaging/files/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/io/DescriptorIo.h"
#include "platform/io/FileDescriptor.h"

namespace glx {

bool FileBytes::Open(const std::string& path) {
  data_.reset();
  size_ = 0;
  // Non-blocking, so a named pipe fails the regular-file test below
  // instead of waiting for a writer.
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.valid()) return false;
  struct stat info {};
  if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (info.st_size == 0) return true;
  const size_t size = static_cast<size_t>(info.st_size);
  // Every byte is read over at once: no zero fill first.
  data_ = std::make_unique_for_overwrite<uint8_t[]>(size);
  const ReadResult read = ReadFully(file.get(), data_.get(), size);
  if (read.Error != 0) {
    data_.reset();
    return false;
  }
  size_ = read.Bytes;
  return true;
}

}  // namespace glx
