#include "model/imaging/files/FileHead.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/io/DescriptorIo.h"

namespace glx {

bool FileHead::Open(const std::string& path, size_t first) {
  bytes_.clear();
  whole_ = false;
  // Non-blocking, so a named pipe fails the regular-file test below
  // instead of waiting for a writer.
  file_ = FileDescriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat info {};
  if (!file_.valid() || fstat(file_.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  size_ = static_cast<uint64_t>(info.st_size);
  return ReadTo(first);
}

bool FileHead::Extend() {
  return !whole_ && ReadTo(bytes_.size() * 2);
}

bool FileHead::ReadTo(size_t size) {
  const size_t held = bytes_.size();
  bytes_.resize(size);
  const ReadResult read = ReadFullyAt(file_.get(), held, bytes_.data() + held, size - held);
  if (read.Error != 0) {
    bytes_.resize(held);
    return false;
  }
  bytes_.resize(held + read.Bytes);
  // A short read is the end of the file, whatever its size said before.
  whole_ = bytes_.size() < size || bytes_.size() >= size_;
  return true;
}

}  // namespace glx
