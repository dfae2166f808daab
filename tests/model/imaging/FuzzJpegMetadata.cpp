/*
 * Runs each input through listing JPEG metadata, resetting EXIF orientation on a copy, and
 * TurnJpeg with 0.
 */
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/imaging/jpeg/JpegTransform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> jpeg(data, data + size);
  glx::MetadataSegments(jpeg);
  glx::ResetExifOrientation(jpeg);
  glx::TurnJpeg({data, size}, 0);
  return 0;
}
