/*
 * Gives a file's birth, last write or last access time as text in a date picture, in UTC, or its
 * last access time as a time point. FormatFileDate does the work with statx. The creation helpers
 * pass kFileCreationTime, and GetFileDateText turns a missing file into an empty string.
 */
#include "model/system/files/FileDates.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "model/system/DateText.h"
#include "platform/io/FileDescriptor.h"

namespace glx {
namespace {

std::time_t Seconds(const statx_timestamp& stamp) { return static_cast<std::time_t>(stamp.tv_sec); }

}  // namespace

std::optional<std::string> FormatFileDate(int which, const std::string& path, std::string_view picture) {
  struct statx info {};
  constexpr unsigned kWanted = STATX_BTIME | STATX_MTIME | STATX_ATIME;
  if (path.empty() || statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT, kWanted, &info) != 0)
    return std::nullopt;
  // The write time is the default: kFileWriteTime and any other value of which keep it, and so
  // does a creation request when statx reports no birth time in stx_mask.
  std::time_t seconds = Seconds(info.stx_mtime);
  if (which == kFileCreationTime && (info.stx_mask & STATX_BTIME)) seconds = Seconds(info.stx_btime);
  if (which == kFileAccessTime) seconds = Seconds(info.stx_atime);
  std::tm time{};
  gmtime_r(&seconds, &time);
  return FormatDatePicture(picture.empty() ? kDefaultDatePicture : picture, time);
}

std::optional<std::string> GetFileCreationDateText(const std::string& path, std::string_view picture) {
  return FormatFileDate(kFileCreationTime, path, picture);
}

std::string GetFileDateText(const std::string& path, std::string_view picture) {
  return GetFileCreationDateText(path, picture).value_or(std::string());
}

bool GetFileAccessTime(std::chrono::system_clock::time_point& time, const std::string& path) {
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (!file.valid() || fstat(file.get(), &info) != 0) return false;
  // Seconds and nanoseconds are added first and then cast to the clock's own tick, which drops any
  // part finer than that tick.
  time = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(info.st_atim.tv_sec) + std::chrono::nanoseconds(info.st_atim.tv_nsec)));
  return true;
}

}  // namespace glx
