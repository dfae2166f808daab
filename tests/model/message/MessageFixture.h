#pragma once
// A small message file written by a test: texts placed at chosen offsets,
// zeros between them.

#include <string>
#include <utility>
#include <vector>

#include "support/ScratchFolder.h"

namespace glx::test {

class MessageFileFixture {
 public:
  // pieces: (offset, bytes) pairs.
  explicit MessageFileFixture(const std::vector<std::pair<size_t, std::string>>& pieces) {
    std::string bytes;
    for (const auto& [offset, text] : pieces) {
      if (bytes.size() < offset + text.size()) bytes.resize(offset + text.size(), '\0');
      bytes.replace(offset, text.size(), text);
    }
    path_ = folder_.Write("messages.cst", bytes);
  }

  const std::string& Path() const { return path_; }
  std::string Folder() const { return folder_.path(); }

 private:
  ScratchFolder folder_{"glx-message"};
  std::string path_;
};

}  // namespace glx::test
