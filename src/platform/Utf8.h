#pragma once
// Reading UTF-8 one character at a time. Texts here are UTF-8 bytes that
// outside input may have left invalid; each caller decides what a byte that
// starts no valid sequence stands for.

#include <cstddef>
#include <string_view>

namespace glx {

// The length of the valid UTF-8 sequence that starts at text[at], with its
// character in cp; 0 for a byte that starts none (a stray continuation, a
// cut sequence, an overlong form, a surrogate, a value above U+10FFFF).
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& cp);

}  // namespace glx
