// Every decoder behind CImage through a real file, as the program reads
// them: header query, 24-bit read, native read, then a shrink and a turn.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "model/imaging/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/glx-fuzz-load-" + std::to_string(getpid());
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return 0;
  std::fwrite(data, 1, size, out);
  std::fclose(out);
  glx::CImage::GetFileDimensions(path);
  glx::CImage image;
  if (image.Load(path)) {
    image.Shrink(7, 5);
    image.GetAverageColour();
  }
  if (image.LoadNative(path)) image.Rotate(glx::kRotateClockwise);
  return 0;
}
