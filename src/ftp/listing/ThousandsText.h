#pragma once
#include <string>
#include <string_view>

namespace glx::ftp {

// The number text, trimmed, with "," between groups of three digits before
// its decimal point: "1234567" gives "1,234,567", "1234.5" gives "1,234.5".
std::string FormatThousands(std::string_view number);

}  // namespace glx::ftp
