#pragma once
// Spelling out expected raw records in tests: hex bytes, zero runs and
// zero-padded text fields, concatenated in layout order.

#include <cstddef>
#include <string>
#include <string_view>

namespace glx::test {

inline std::string Hex(std::string_view hex) {
  std::string out;
  int pending = -1;
  for (char c : hex) {
    int v = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (v < 0) continue;
    if (pending < 0) {
      pending = v;
    } else {
      out.push_back(static_cast<char>(pending * 16 + v));
      pending = -1;
    }
  }
  return out;
}

inline std::string Zeros(size_t n) { return std::string(n, '\0'); }

inline std::string Field(std::string_view text, size_t size) {
  std::string out(text.substr(0, size));
  out.resize(size, '\0');
  return out;
}

}  // namespace glx::test
