#pragma once

#include <cstdint>
#include <string>

namespace glx {

// The Unicode character of a byte in Windows code page 1252, the code page
// rich edit writes "\'hh" escapes in. The five bytes the code page leaves
// undefined map to the C1 controls of the same number, as Windows does.
char32_t Cp1252ToUnicode(uint8_t byte);

// Appends `c` to `out` as UTF-8. Surrogates and values above U+10FFFF are
// not characters and append U+FFFD instead.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace glx
