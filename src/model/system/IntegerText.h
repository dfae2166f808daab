#pragma once
#include <cstdint>
#include <string_view>

namespace glx {

// The digits and minus signs of text, in their order, read as a decimal
// int32 ("10pt" gives 10, "12.5pt" gives 125). Never throws: no digits, a
// malformed number ("--1", "1-2", "-") or one out of range gives 0.
int32_t ExtractInteger(std::string_view text);

}  // namespace glx
