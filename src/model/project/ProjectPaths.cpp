/*
 * Builds the paths of a project's working copies, untitled names, default-properties file and
 * templates. A numbered name starts from the count of matching entries in its folder, then steps
 * up past any name already present. Working copies are claimed by an exclusive create instead, so
 * two processes racing for a number settle it in the file system. RemoveWorkingCopyLeftovers
 * relies on open working copies being locked by their owners. SeedDefaultTemplate combines the
 * template paths with a copy that does not replace an existing entry.
 */
#include "model/project/ProjectPaths.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "model/project/ProjectWindow.h"
#include "model/system/files/FileCopies.h"
#include "model/system/files/FileExists.h"
#include "model/system/files/UserFolders.h"
#include "platform/Wildcard.h"
#include "platform/io/FileDescriptor.h"
#include "platform/io/SystemError.h"

namespace glx {
namespace {

constexpr std::string_view kWorkingCopyPrefix = "GlxProj";
constexpr std::string_view kWorkingCopyExtension = ".tmp";
constexpr std::string_view kUntitledPrefix = "Untitled";
constexpr std::string_view kDefaultPropertiesName = "Default.gpf";
constexpr std::string_view kTemplatesName = "templates";

// A missing or unreadable folder counts 0, because the error_code overloads end the loop instead
// of throwing.
size_t CountMatches(const std::string& folder, const std::string& pattern) {
  std::error_code error;
  size_t count = 0;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error))
    if (MatchesWildcard(it->path().filename().string(), pattern)) ++count;
  return count;
}

std::string NumberedName(const std::string& folder, std::string_view prefix, size_t n,
                         std::string_view extension) {
  return folder + "/" + std::string(prefix) + std::to_string(n) + std::string(extension);
}

// The count is only a starting guess. With Untitled0 to Untitled2 present the count 3 is free at
// once. With only Untitled5 present the count is 1, and Untitled1 is returned.
size_t FirstNumber(const std::string& folder, std::string_view prefix, std::string_view extension) {
  return CountMatches(folder, std::string(prefix) + "*" + std::string(extension));
}

// lstat rather than stat, so a symbolic link occupies its name even when it dangles.
bool Taken(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

// Only checks names and creates nothing; the loop ends at the first number whose name lstat cannot
// find.
std::string MakeNumberedPath(const std::string& folder, std::string_view prefix,
                             std::string_view extension) {
  size_t n = FirstNumber(folder, prefix, extension);
  while (Taken(NumberedName(folder, prefix, n, extension))) ++n;
  return NumberedName(folder, prefix, n, extension);
}

std::string MakeWorkingCopyPath() {
  const std::string folder = GetTempWorkFolder();
  // Without a temporary work folder there is nothing to number, so the result is empty.
  if (folder.empty()) return {};
  for (size_t n = FirstNumber(folder, kWorkingCopyPrefix, kWorkingCopyExtension);; ++n) {
    std::string path = NumberedName(folder, kWorkingCopyPrefix, n, kWorkingCopyExtension);
    // O_CREAT with O_EXCL makes the check and the creation one step. When another process made
    // this name first, open fails with EEXIST and the next number is tried.
    if (FileDescriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)).valid()) return path;
    // Any failure other than EEXIST (permission, full disk) ends the search with an empty path.
    if (errno != EEXIST) return {};
  }
}

void RemoveWorkingCopyLeftovers() {
  const std::string folder = GetTempWorkFolder();
  if (folder.empty()) return;
  const std::string pattern =
      std::string(kWorkingCopyPrefix) + "*" + std::string(kWorkingCopyExtension);
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (!MatchesWildcard(it->path().filename().string(), pattern)) continue;
    // Held while the lock is ours, so its owner cannot come back meanwhile.
    FileDescriptor file(::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    // fstat on the opened descriptor checks the very object that was opened, so only regular files
    // go on to be locked.
    if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // With LOCK_NB, a lock held by a running program makes flock fail at once and the file stays.
    // When the lock is won, the unlink happens while it is still held.
    if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0) ::unlink(it->path().c_str());
  }
}

std::string MakeUntitledProjectPath() {
  std::string folder;
  if (ProjectWindow* window = GetProjectWindow()) folder = window->GetProjectsFolder();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // No window, or an empty projects folder, falls back to the temporary work folder.
  if (folder.empty()) folder = GetTempWorkFolder();
  return MakeNumberedPath(folder, kUntitledPrefix, kProjectExtension);
}

std::string GetDefaultPropertiesPath() {
  const std::string folder = GetAppDataFolder(false);
  // A bare name resolves against the current directory.
  if (folder.empty()) return std::string(kDefaultPropertiesName);
  std::error_code error;
  // A failure to create the folder is ignored; the path is returned anyway.
  std::filesystem::create_directories(folder, error);
  std::string path = folder + "/" + std::string(kDefaultPropertiesName);
  struct stat info {};
  // Only an existing file lacking the owner-write bit is changed; its other mode bits are kept,
  // and a missing file is left alone.
  if (::stat(path.c_str(), &info) == 0 && !(info.st_mode & S_IWUSR))
    ::chmod(path.c_str(), info.st_mode | S_IWUSR);
  return path;
}

std::string GetTemplatesFolder() {
  const std::string folder = GetAppDataFolder(true);
  // The templates name is appended to the folder with no separator added here.
  return folder.empty() ? std::string() : folder + std::string(kTemplatesName) + "/";
}

std::string GetDefaultTemplatePath() {
  const std::string folder = GetTemplatesFolder();
  if (folder.empty()) return {};
  return folder + std::string(kDefaultTemplateName) + std::string(kProjectExtension);
}

std::string GetShippedDefaultTemplatePath(const std::string& programFolder) {
  std::string path = programFolder;
  // A slash is added only when missing. An empty programFolder gives the relative
  // "templates/_DEFAULT.gpf".
  if (!path.empty() && path.back() != '/') path += '/';
  return path + std::string(kTemplatesName) + "/" + std::string(kDefaultTemplateName) +
         std::string(kProjectExtension);
}

FailureReason SeedDefaultTemplate(const std::string& programFolder) {
  const std::string target = GetDefaultTemplatePath();
  if (target.empty()) return "The configuration folder is unknown, so there is no default template.";
  // Taken uses lstat, so any entry there, a link or folder included, counts as the user's and is
  // kept.
  if (Taken(target)) return std::nullopt;
  const std::string shipped = GetShippedDefaultTemplatePath(programFolder);
  if (!FileExists(shipped)) return "The program's default template is missing: " + shipped;
  std::error_code ignored;  // a folder that cannot be made fails the copy below
  std::filesystem::create_directories(GetTemplatesFolder(), ignored);
  // EEXIST: another program seeded it first.
  if (CopyFileIntoPlace(shipped, target, false) || errno == EEXIST) return std::nullopt;
  // The reason names the target and the system error text for errno as the copy left it.
  return "The default template cannot be copied to " + target + ": " + FormatSystemError(errno);
}

}  // namespace glx
