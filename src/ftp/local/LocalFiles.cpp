/*
 * Does the local file work of the FTP dialog with std::filesystem, the program's rename helper and
 * its shell. No step throws: error codes and errno come back as system text, and List skips what
 * it cannot read.
 */
#include "ftp/local/LocalFiles.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "ftp/listing/DateTimeValue.h"
#include "model/system/desktop/Shell.h"
#include "model/system/files/FileRenames.h"
#include "platform/Blanks.h"
#include "platform/io/SystemError.h"

namespace glx::ftp {

namespace fs = std::filesystem;

namespace {

// Joined by std::filesystem's rule, under which an absolute name replaces folder.
std::string InFolder(const std::string& folder, const std::string& name) {
  return (fs::path(folder) / name).string();
}

LocalEntry ReadEntry(const fs::directory_entry& entry) {
  LocalEntry read;
  read.name = entry.path().filename().string();
  // One error_code serves every query, and a failed query leaves its field at the default, so an
  // entry that cannot be examined still lists, with size 0 and date 0.
  std::error_code error;
  read.folder = entry.is_directory(error);
  if (!read.folder) {
    const auto size = entry.file_size(error);
    if (!error) read.size = static_cast<int64_t>(size);
  }
  const auto written = entry.last_write_time(error);
  // The file_clock time is converted to the system clock before it becomes a date-time value.
  if (!error) read.modified = FileTimeToDateTime(std::chrono::file_clock::to_sys(written));
  return read;
}

}  // namespace

std::vector<LocalEntry> LocalFiles::List(const std::string& folder, const NameFilter& filter) {
  std::vector<LocalEntry> entries;
  std::error_code error;
  // An error at the open or while stepping ends the walk, and the entries already read are kept.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (filter && !filter(it->path().filename().string())) continue;
    entries.push_back(ReadEntry(*it));
  }
  return entries;
}

LocalFailure LocalFiles::Rename(const std::string& folder, const std::string& oldName,
                                const std::string& newName) {
  if (RenameNoReplace(InFolder(folder, oldName), InFolder(folder, newName))) return std::nullopt;
  return FormatSystemError(errno);
}

LocalFailure LocalFiles::MakeFolder(const std::string& folder, const std::string& name) {
  std::error_code error;
  // An existing folder counts as success, since create_directories reports no error for it.
  fs::create_directories(InFolder(folder, name), error);
  if (error) return FormatSystemError(error.value());
  return std::nullopt;
}

LocalFailure LocalFiles::MoveToTrash(const std::string& folder, const std::vector<std::string>& names) {
  std::vector<std::string> paths;
  for (const std::string& name : names) {
    const std::string_view trimmed = TrimBlanks(name);
    // A name that is blank, or that starts with a dot once its blanks are trimmed, is skipped; the
    // untrimmed name is the one that gets joined.
    if (!trimmed.empty() && trimmed.front() != '.') paths.push_back(InFolder(folder, name));
  }
  if (paths.empty()) return std::nullopt;
  // When there is no shell, or the shell fails, one general message is returned rather than an
  // error for each file.
  if (GetShell() == nullptr || !GetShell()->MoveToTrash(paths, nullptr))
    return std::string("Not every file could be moved to the trash.");
  return std::nullopt;
}

}  // namespace glx::ftp
