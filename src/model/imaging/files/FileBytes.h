#pragma once
// A regular file read whole into memory of its own, for a decoder that
// reads every byte anyway. Unlike a mapping (MappedFile), the copy cannot
// change under the decoder: a file another program shortens meanwhile just
// reads shorter, where touching a mapped page past the new end would end
// the process. Reading also spares a worker the mapping, the page faults
// and the unmapping that stop every other thread of the process.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace glx {

class FileBytes {
 public:
  // False when the path is not a regular file that can be read. An empty
  // file opens with no bytes.
  bool Open(const std::string& path);
  std::span<const uint8_t> Bytes() const { return {data_.get(), size_}; }

 private:
  std::unique_ptr<uint8_t[]> data_;
  size_t size_ = 0;
};

}  // namespace glx
