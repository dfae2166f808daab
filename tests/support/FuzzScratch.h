#pragma once
// Where file-backed fuzz targets put the file they write per input. The code
// under test syncs what it writes; on a disk every input then waits for the
// device, and the fuzzer crawls at a few inputs a second. /dev/shm is memory:
// the same calls run, the syncs cost nothing.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace glx::test {

// A private folder for this fuzzer process, created on first use; `name`
// tells fuzzers apart.
inline std::string FuzzScratchFolder(const std::string& name) {
  std::error_code error;
  std::string base = "/dev/shm";
  if (!std::filesystem::is_directory(base, error)) {
    const char* tmp = std::getenv("TMPDIR");
    base = tmp ? tmp : "/tmp";
  }
  const std::string folder = base + "/glx-" + name + "-fuzz-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace glx::test
