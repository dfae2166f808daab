#pragma once
// Trimming and comparing texts the way the FTP library's lists and listings
// need it: bytes of code 32 or less are blanks, and only the letters A to Z
// have a case (names are UTF-8 bytes that the server chose).

#include <string_view>

namespace glx::ftp {

// Without bytes of code 32 or less at either end.
std::string_view Trim(std::string_view text);

// Equal but for the letter case of A to Z.
bool SameText(std::string_view a, std::string_view b);

}  // namespace glx::ftp
