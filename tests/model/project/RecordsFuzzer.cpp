// Project files come from anywhere: every raw record and property record the
// project reads must take any bytes without reading out of bounds, and what
// it takes must write back at the record's own size.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/project/properties/ProjectProperties.h"
#include "model/project/tree/ImageData.h"

namespace {

template <typename Record>
void RoundTrip(std::string_view raw) {
  Record record;
  if (record.Decode(raw) && record.Encode().size() != Record::kRawSize) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  RoundTrip<glx::CHtmlFont>(bytes);
  RoundTrip<glx::TDivData>(bytes);
  RoundTrip<glx::t_Background>(bytes);
  RoundTrip<glx::t_TextArea>(bytes);
  RoundTrip<glx::TImageData>(bytes);
  RoundTrip<glx::t_FolderData>(bytes);
  glx::t_SectionData::DecodeAll(bytes);

  // Every property reads the same bytes as its record.
  glx::CProject project;
  glx::ReadPropertyRecords(
      project, [&](int32_t) { return std::optional<std::string>(bytes); },
      {size > 0 ? data[0] % 3 : 2, {size > 1 && data[1] & 1, size > 1 && data[1] & 2, false}});
  glx::WritePropertyRecords(project, [](int32_t, const std::optional<std::string>&) {});
  return 0;
}
