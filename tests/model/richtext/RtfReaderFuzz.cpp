// Any bytes as a stored caption: reading must end without touching memory
// outside the text, and a document it reads must write as 7-bit RTF that
// reads back as the same document.
#include "model/richtext/RtfReader.h"
#include "model/richtext/RtfWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view rtf(reinterpret_cast<const char*>(data), size);
  glx::RtDocument document;
  if (glx::ReadRtf(rtf, document) != glx::RtfReadError::None) return 0;
  const std::string written = glx::WriteRtf(document);
  for (char byte : written) {
    if (static_cast<unsigned char>(byte) > 0x7F) std::abort();
  }
  glx::RtDocument again;
  if (glx::ReadRtf(written, again) != glx::RtfReadError::None || !(again == document)) std::abort();
  return 0;
}
