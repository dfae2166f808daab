#pragma once
// The first bytes of a regular file, read into memory of its own and read
// further only when asked. A header query reads a few kilobytes instead of
// mapping the whole file: mapping, faulting the first page in and
// unmapping cost many times one small read, and a mapping change stops
// every other thread of the process meanwhile.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/io/FileDescriptor.h"

namespace glx {

class FileHead {
 public:
  // Enough for the headers of most photos, camera data and all.
  static constexpr size_t kFirstRead = 16 * 1024;

  // False when path is not a regular file that can be read. Reads at most
  // first bytes.
  bool Open(const std::string& path, size_t first = kFirstRead);
  std::span<const uint8_t> Bytes() const { return bytes_; }
  // The file's size as it stated when opened.
  uint64_t FileSize() const { return size_; }
  // The open file, for a reader that goes on through it; -1 when not open.
  int Descriptor() const { return file_.get(); }
  // Bytes() holds the whole file.
  bool Whole() const { return whole_; }
  // Reads on to twice as many bytes as held, at most the whole file; false
  // when the whole file was held already or the read failed.
  bool Extend();

 private:
  bool ReadTo(size_t size);

  FileDescriptor file_;
  uint64_t size_ = 0;  // as the file stated when opened
  std::vector<uint8_t> bytes_;
  bool whole_ = false;
};

}  // namespace glx
