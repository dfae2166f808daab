/*
 * Runs each fuzzer input through the BMP header read and the full BMP read, ignoring both results.
 */
#include <cstddef>
#include <cstdint>

#include "model/imaging/formats/BmpReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  glx::Picture picture;
  glx::ImageHeader header;
  glx::ReadBmpHeader({data, size}, header);
  glx::ReadBmp({data, size}, picture);
  return 0;
}
