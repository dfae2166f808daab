#pragma once
// An open file descriptor owned by one object: closed when it goes, or
// earlier by Close, which reports a failing close (on some file systems a
// full disk shows only there).

#include <unistd.h>

#include <utility>

namespace glx {

class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

  // Closes now; false with errno set when the close fails.
  bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }
  // Hands the descriptor to a new owner (a stdio stream, a library handle
  // or a folder stream), which closes it from then on.
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_ = -1;
};

}  // namespace glx
