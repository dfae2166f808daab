#pragma once
// A file's dates as text and its last access time.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace glx {

// Which of a file's times: its creation (birth) time, falling back to the
// last write when the file system keeps none; its last write; its last
// access.
constexpr int kFileCreationTime = 0;
constexpr int kFileWriteTime = 1;
constexpr int kFileAccessTime = 2;

// The file's time in UTC, written in the date picture (empty: MM'/'dd'/'yyyy,
// see DateText.h); nothing when the file does not exist.
std::optional<std::string> FormatFileDate(int which, const std::string& path,
                                          std::string_view picture = {});
std::optional<std::string> GetFileCreationDateText(const std::string& path,
                                                   std::string_view picture = {});

// The creation date as text; empty when the file does not exist.
std::string GetFileDateText(const std::string& path, std::string_view picture = {});

// The last access time of a file that can be opened for reading; false when
// it cannot.
bool GetFileAccessTime(std::chrono::system_clock::time_point& time, const std::string& path);

}  // namespace glx
