/*
 * Reads an integer from mixed text by keeping only its digits and minus signs and parsing what is
 * left as a whole.
 */
#include "model/system/IntegerText.h"

#include <charconv>
#include <string>

namespace glx {

int32_t ExtractInteger(std::string_view text) {
  std::string kept;
  for (char c : text)
    if ((c >= '0' && c <= '9') || c == '-') kept += c;
  int32_t value = 0;
  const char* end = kept.data() + kept.size();
  auto [at, error] = std::from_chars(kept.data(), end, value);
  // Requiring at to reach end rejects leftovers such as "1-2", which from_chars alone would read
  // as 1.
  return error == std::errc() && at == end ? value : 0;
}

}  // namespace glx
