#pragma once
#include <string>
#include <vector>

namespace glx::test {

struct ChildResult {
  int exitCode = -1;   // -1 when the program did not end normally
  std::string output;  // what it wrote to standard output
};

// Runs `args[0]` (a path) with `args` in the folder `cwd` (the current one
// when empty), PATH set to `path` when that is not empty, and waits for it.
ChildResult RunChild(const std::vector<std::string>& args, const std::string& cwd = {},
                     const std::string& path = {});

}  // namespace glx::test
