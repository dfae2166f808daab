#pragma once
// A file held in memory, handed out front to back through a decoding
// library's read callback.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

namespace glx {

struct ByteCursor {
  std::span<const uint8_t> bytes;
  // May lie past the end after a seek; reads there yield nothing.
  uint64_t position = 0;

  // Copies up to length bytes to out; returns how many it copied.
  size_t Take(void* out, size_t length) {
    if (position >= bytes.size()) return 0;
    const size_t count = std::min<uint64_t>(length, bytes.size() - position);
    if (count != 0) std::memcpy(out, bytes.data() + position, count);
    position += count;
    return count;
  }
};

}  // namespace glx
