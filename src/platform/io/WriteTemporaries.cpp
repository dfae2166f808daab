#include "platform/io/WriteTemporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/ByteOrder.h"
#include "platform/io/FileDescriptor.h"

namespace glx {
namespace {

// A temporary name must fit the file-name limit whatever the target's
// length, so it carries no more of the target's name than this.
constexpr size_t kNameHint = 200;
constexpr std::string_view kMark = ".glx-";
constexpr std::string_view kEnd = ".tmp";

// Reads a run of at most maxDigits decimal digits at the start of text and
// drops it; false when there is none.
bool TakeNumber(std::string_view& text, size_t maxDigits, uint64_t& value) {
  size_t digits = 0;
  value = 0;
  while (digits < text.size() && digits < maxDigits && text[digits] >= '0' && text[digits] <= '9')
    value = value * 10 + uint64_t(text[digits++] - '0');
  if (digits == 0 || (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')) return false;
  text.remove_prefix(digits);
  return true;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// Whether the process pid still runs (or may: one we may not signal).
bool ProcessRuns(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

std::string WriteTemporaryName(std::string_view target) {
  static std::atomic<unsigned> counter{0};
  static thread_local std::mt19937 random{std::random_device{}()};
  return "." + std::string(CutUtf8(target, kNameHint)) + std::string(kMark) + std::to_string(getpid()) + "-" +
         std::to_string(counter++) + "-" + std::to_string(random() % 1000000) + std::string(kEnd);
}

std::string CreateWriteTemporary(std::string_view target, const std::function<bool(const std::string&)>& create) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = WriteTemporaryName(target);
    if (create(name)) return name;
    if (errno != EEXIST) break;
  }
  return {};
}

bool IsWriteTemporary(std::string_view name, pid_t& pid) {
  if (!name.starts_with('.') || !name.ends_with(kEnd)) return false;
  name.remove_prefix(1);
  name.remove_suffix(kEnd.size());
  // The target's part may hold marks of its own: the numbers follow the last.
  const size_t mark = name.rfind(kMark);
  if (mark == 0 || mark == std::string_view::npos || mark > kNameHint) return false;
  std::string_view numbers = name.substr(mark + kMark.size());
  uint64_t process = 0, counter = 0, random = 0;
  const bool matches = TakeNumber(numbers, 10, process) && TakeChar(numbers, '-') &&
                       TakeNumber(numbers, 10, counter) && TakeChar(numbers, '-') &&
                       TakeNumber(numbers, 6, random) && numbers.empty();
  if (!matches || process == 0 || process > uint64_t(std::numeric_limits<pid_t>::max())) return false;
  pid = pid_t(process);
  return true;
}

size_t RemoveAbandonedTemporaries(int folder) {
  const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return 0;
  DIR* dir = fdopendir(listed);
  if (!dir) {
    close(listed);
    return 0;
  }
  size_t removed = 0;
  while (const dirent* entry = readdir(dir)) {
    pid_t pid = 0;
    if (!IsWriteTemporary(entry->d_name, pid) || pid == getpid() || ProcessRuns(pid)) continue;
    struct stat file {};
    if (fstatat(folder, entry->d_name, &file, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(file.st_mode)) continue;
    if (unlinkat(folder, entry->d_name, 0) == 0) ++removed;
  }
  closedir(dir);
  return removed;
}

size_t RemoveAbandonedTemporaries(const std::string& folder) {
  const FileDescriptor open(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  return open.valid() ? RemoveAbandonedTemporaries(open.get()) : 0;
}

}  // namespace glx
