#pragma once
// A regular file mapped read-only, so a header query touches only the pages
// it reads and a decoder sees the whole file without a copy.

#include <cstdint>
#include <span>
#include <string>

namespace glx {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // False when the path is not a regular file that can be read. An empty
  // file opens with no bytes.
  bool Open(const std::string& path);
  std::span<const uint8_t> Bytes() const { return {data_, size_}; }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace glx
