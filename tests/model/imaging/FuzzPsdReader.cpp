/*
 * Runs each fuzzer input through the PSD header read and the full PSD read, ignoring both results.
 */
#include <cstddef>
#include <cstdint>

#include "model/imaging/formats/PsdReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  glx::Picture picture;
  glx::ImageHeader header;
  glx::ReadPsdHeader({data, size}, header);
  glx::ReadPsd({data, size}, picture);
  return 0;
}
