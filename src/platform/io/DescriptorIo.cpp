/*
 * Loops read, write, pread and pwrite until the whole count has moved. Each public call wraps its
 * system call in a lambda that Repeat drives from the count already done, so the retry on EINTR
 * and on short transfers lives in one place. Writes fold the ReadResult into a single errno
 * through WriteError.
 */
#include "platform/io/DescriptorIo.h"

#include <errno.h>
#include <unistd.h>

namespace glx {
namespace {

// transfer(done) moves the bytes from done on and returns what the system
// call returned.
template <typename Transfer>
ReadResult Repeat(size_t size, Transfer transfer) {
  ReadResult result;
  while (result.Bytes < size) {
    const ssize_t n = transfer(result.Bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) result.Error = errno;
    // n == 0 (the end of the file, or a write that took nothing) stops with Error 0; n < 0 stops
    // with the errno kept just above.
    if (n <= 0) break;
    result.Bytes += static_cast<size_t>(n);
  }
  return result;
}

int WriteError(const ReadResult& result, size_t size) {
  // A write that stopped short with no errno got 0 back from the system; EIO still gives the
  // caller a nonzero code.
  if (result.Bytes == size) return 0;
  return result.Error != 0 ? result.Error : EIO;
}

}  // namespace

ReadResult ReadFully(int fd, void* buffer, size_t size) {
  auto* at = static_cast<unsigned char*>(buffer);
  return Repeat(size, [&](size_t done) { return ::read(fd, at + done, size - done); });
}

ReadResult ReadToEnd(int fd, std::string& bytes) {
  ReadResult total;
  char buffer[65536];
  for (;;) {
    const ReadResult part = ReadFully(fd, buffer, sizeof buffer);
    bytes.append(buffer, part.Bytes);
    total.Bytes += part.Bytes;
    total.Error = part.Error;
    // A chunk short of the buffer means the end of the file: a 70000-byte file reads 65536, then
    // 4464, and returns 70000.
    if (part.Error != 0 || part.Bytes < sizeof buffer) return total;
  }
}

ReadResult ReadFullyAt(int fd, uint64_t offset, void* buffer, size_t size) {
  auto* at = static_cast<unsigned char*>(buffer);
  return Repeat(size, [&](size_t done) {
    return ::pread(fd, at + done, size - done, static_cast<off_t>(offset + done));
  });
}

int WriteFully(int fd, const void* data, size_t size) {
  const auto* at = static_cast<const unsigned char*>(data);
  return WriteError(Repeat(size, [&](size_t done) { return ::write(fd, at + done, size - done); }), size);
}

int WriteFullyAt(int fd, uint64_t offset, const void* data, size_t size) {
  const auto* at = static_cast<const unsigned char*>(data);
  return WriteError(Repeat(size, [&](size_t done) {
                      return ::pwrite(fd, at + done, size - done, static_cast<off_t>(offset + done));
                    }),
                    size);
}

}  // namespace glx
