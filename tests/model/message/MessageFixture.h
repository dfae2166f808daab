#pragma once
// A small message file written by a test: texts placed at chosen offsets,
// zeros between them.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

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
    folder_ = std::filesystem::temp_directory_path() /
              ("glx-message-" + std::to_string(::getpid()) + "-" + std::to_string(++count_));
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "messages.cst").string();
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~MessageFileFixture() { std::filesystem::remove_all(folder_); }
  MessageFileFixture(const MessageFileFixture&) = delete;
  MessageFileFixture& operator=(const MessageFileFixture&) = delete;

  const std::string& Path() const { return path_; }
  std::string Folder() const { return folder_.string(); }

 private:
  static inline int count_ = 0;
  std::filesystem::path folder_;
  std::string path_;
};

}  // namespace glx::test
