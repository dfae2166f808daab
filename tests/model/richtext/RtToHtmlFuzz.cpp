// Any bytes as a stored caption: the converter, the plain-text reader and
// the attribute rewrite must end without touching memory outside the text,
// and the rewrite must report its change in length.
#include "model/richtext/RtToHtml.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string rtf(reinterpret_cast<const char*>(data), size);
  const glx::RtTextStyle style{" (Default Font)", 10, 0x00FF0080, true, true, true};
  const glx::RtToHtml converter;
  converter.Convert(rtf, style);
  converter.GetPlainText(rtf);
  std::string rewritten = rtf;
  const std::ptrdiff_t growth = converter.ApplyTextAttributes(rewritten, style);
  if (growth != static_cast<std::ptrdiff_t>(rewritten.size()) - static_cast<std::ptrdiff_t>(rtf.size())) std::abort();
  converter.Convert(rewritten, style);
  return 0;
}
