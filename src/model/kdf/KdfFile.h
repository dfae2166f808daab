#pragma once
// The file layer under the keyed data file: opening with the callers'
// access, share and disposition words, and whole positional transfers.
// Share modes are emulated with flock: write access takes an exclusive
// lock, read access that does not let others write takes a shared lock, so
// a second writer (or a reader that forbids writers) is refused while the
// first keeps working. None of these functions throw.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/io/FileDescriptor.h"

namespace glx {

// Desired access in the two top bits, share mode in the two low bits.
constexpr uint32_t kKdfRead = 0x80000000u;
constexpr uint32_t kKdfWrite = 0x40000000u;
constexpr uint32_t kKdfShareRead = 0x1u;
constexpr uint32_t kKdfShareWrite = 0x2u;
// What every owner passes: read and write, others may read.
constexpr uint32_t kKdfOwnerFlags = kKdfRead | kKdfWrite | kKdfShareRead;

// Creation dispositions, numbered as the callers know them.
constexpr int kOpenExisting = 3;
constexpr int kOpenAlways = 4;

// An open file descriptor with its lock; closing releases both.
class KdfHandle {
 public:
  KdfHandle() = default;
  KdfHandle(int fd, bool existed, bool writable) : fd_(fd), existed_(existed), writable_(writable) {}

  bool Valid() const { return fd_.valid(); }
  int Fd() const { return fd_.get(); }
  // True when the open found the file already there.
  bool Existed() const { return existed_; }
  bool Writable() const { return writable_; }
  void Close() { fd_ = FileDescriptor(); }

 private:
  FileDescriptor fd_;
  bool existed_ = false;
  bool writable_ = false;
};

// Opens path with the given access and share bits; kOpenExisting fails on
// a missing file, kOpenAlways creates it. Only regular files are opened.
// Keeps the resulting system error (EEXIST when kOpenAlways found the file,
// 0 otherwise on success); an empty path gives an invalid handle and keeps
// nothing. A file locked against this open fails with EBUSY.
KdfHandle KdfCreateFile(const std::string& path, uint32_t access, uint32_t share, int disposition);

// Reads up to size bytes at offset, retrying short reads; returns the count
// read (short only at the end of the file or on an error, which is kept).
size_t KdfReadAt(int fd, uint64_t offset, void* buffer, size_t size);

// Writes all size bytes at offset; false (the error kept) when it could not.
bool KdfWriteAt(int fd, uint64_t offset, const void* data, size_t size);

// The file's size in bytes, or -1 (the error kept).
int64_t KdfFileSize(int fd);

// The last system error the layer saw on this thread.
int KdfKeptError();
void KdfKeepError(int code);

}  // namespace glx
