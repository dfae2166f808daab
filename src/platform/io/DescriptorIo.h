#pragma once
// Reads and writes that move the whole count: a call cut short by a signal
// (EINTR) or a partial transfer goes on where it stopped. The one place
// that loops around read, write, pread and pwrite.

#include <cstddef>
#include <cstdint>
#include <string>

namespace glx {

// What a read moved, and why it stopped short: Error 0 at the end of the
// file, else the errno of the failing call.
struct [[nodiscard]] ReadResult {
  size_t Bytes = 0;
  int Error = 0;
};

// Reads until size bytes or the end of the file.
ReadResult ReadFully(int fd, void* buffer, size_t size);
// The same at offset (pread: no shared file position is moved).
ReadResult ReadFullyAt(int fd, uint64_t offset, void* buffer, size_t size);
// Appends what the file holds from its position to its end; Bytes counts
// what was appended.
ReadResult ReadToEnd(int fd, std::string& bytes);

// Writes every byte; 0, or the errno of the failing call (EIO when the
// system took nothing and gave no reason).
int WriteFully(int fd, const void* data, size_t size);
int WriteFullyAt(int fd, uint64_t offset, const void* data, size_t size);

}  // namespace glx
