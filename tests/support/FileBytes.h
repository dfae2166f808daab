#pragma once
// Reading a file a test made or the program left behind, whole and byte for
// byte (NULs and CRs included).

#include <fstream>
#include <iterator>
#include <string>

namespace glx::test {

// path's bytes; empty when path is missing or unreadable, so a check
// against expected content fails by showing the empty file.
inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace glx::test
