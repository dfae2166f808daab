#pragma once
// GIFs written by giflib itself, for the tests of our reader.

#include <gif_lib.h>

#include <cstdint>
#include <vector>

namespace glx::test {

// A giflib writer whose bytes go to out; EGifCloseFile ends it.
inline GifFileType* GifWriterInto(std::vector<uint8_t>& out) {
  const auto append = [](GifFileType* g, const GifByteType* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(g->UserData);
    bytes->insert(bytes->end(), data, data + size);
    return size;
  };
  int error = 0;
  return EGifOpen(&out, append, &error);
}

}  // namespace glx::test
