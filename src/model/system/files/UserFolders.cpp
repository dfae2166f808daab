/*
 * Finds the user's folders by XDG rules: an environment variable counts only when it holds an
 * absolute path, the home folder comes from HOME or the password database, and the documents,
 * pictures and music folders come from user-dirs.dirs under the configuration home. The
 * shell-folder names map onto these lookups, and the program's settings and temporary folders are
 * built on them. The temporary folder is checked through an open descriptor, so the owner and mode
 * tested are those of the folder actually used.
 */
#include "model/system/files/UserFolders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "model/system/desktop/SystemErrorBox.h"
#include "model/system/files/Folders.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "platform/io/FileDescriptor.h"

namespace glx {
namespace {

std::string AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string HomeFolder() {
  std::string home = AbsoluteEnv("HOME");
  if (!home.empty()) return home;
  // Reached when HOME is unset or relative.
  const passwd* user = getpwuid(getuid());
  return user != nullptr && user->pw_dir != nullptr ? std::string(user->pw_dir) : std::string();
}

std::string BaseFolder(const char* variable, const char* fallback) {
  std::string base = AbsoluteEnv(variable);
  if (!base.empty()) return base;
  std::string home = HomeFolder();
  // Example: XDG_CONFIG_HOME unset, home "/home/u", fallback ".config" gives "/home/u/.config";
  // with no home the result is empty rather than a relative path.
  return home.empty() ? std::string() : home + "/" + fallback;
}

// The value of a user-dirs.dirs line: a double-quoted text, escapes taken
// literally, beginning with "$HOME" or "/". Empty when malformed.
std::string UserDirValue(const std::string& quoted, const std::string& home) {
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::string();
  std::string value;
  for (size_t i = 1; i + 1 < quoted.size(); ++i) {
    // A backslash is dropped and the character after it kept as it is; one just before the closing
    // quote is kept itself.
    if (quoted[i] == '\\' && i + 2 < quoted.size()) ++i;
    value += quoted[i];
  }
  if (value == "$HOME") return home;
  // substr(5) keeps the '/' after "$HOME": "$HOME/Pictures" with home "/home/u" gives
  // "/home/u/Pictures".
  if (value.rfind("$HOME/", 0) == 0) return home.empty() ? std::string() : home + value.substr(5);
  return value.rfind('/', 0) == 0 ? value : std::string();
}

std::string UserDir(const std::string& key) {
  std::string home = HomeFolder();
  std::string config = BaseFolder("XDG_CONFIG_HOME", ".config");
  std::ifstream file(config + "/user-dirs.dirs");
  std::string line;
  std::string found;
  while (std::getline(file, line)) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    size_t equals = line.find('=', start);
    // The text from the first non-blank up to '=' must equal key exactly, so blanks before '='
    // make a line not match.
    if (equals == std::string::npos || line.substr(start, equals - start) != key) continue;
    // Trailing blanks and '\r' are cut so the value ends at its closing quote.
    size_t end = line.find_last_not_of(" \t\r");
    std::string value = UserDirValue(line.substr(equals + 1, end - equals), home);
    // A later valid line overrides an earlier one; a malformed line is skipped without clearing
    // what was found.
    if (!value.empty()) found = value;
  }
  while (found.size() > 1 && found.back() == '/') found.pop_back();
  return found.empty() ? home : found;
}

std::string Str(int id) { return std::string(LoadStr(id)); }

// Makes sure folder is a private folder of ours; errno tells why not.
bool IsPrivateFolder(const std::string& folder) {
  // O_NOFOLLOW makes the open fail on a symbolic link and O_DIRECTORY on anything but a folder,
  // setting errno for the caller.
  const FileDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) return false;
  struct stat info {};
  if (fstat(fd.get(), &info) != 0) return false;
  if (info.st_uid != geteuid()) {
    errno = EACCES;
    return false;
  }
  // Group and other bits are cleared: mode 0755 becomes 0700; an fchmod failure leaves its errno.
  return (info.st_mode & 077) == 0 || fchmod(fd.get(), info.st_mode & 0700) == 0;
}

}  // namespace

std::string GetShellFolder(const std::string& value_name) {
  if (value_name == "AppData") return BaseFolder("XDG_CONFIG_HOME", ".config");
  if (value_name == "Personal") return UserDir("XDG_DOCUMENTS_DIR");
  if (value_name == "My Pictures") return UserDir("XDG_PICTURES_DIR");
  if (value_name == "My Music") return UserDir("XDG_MUSIC_DIR");
  return std::string();
}

std::string GetAppDataSubFolder(const std::string& name) {
  std::string app_data = GetShellFolder("AppData");
  return app_data.empty() ? std::string() : app_data + "/" + name;
}

std::string GetMyPicturesFolder() { return GetShellFolder("My Pictures"); }
std::string GetMyMusicFolder() { return GetShellFolder("My Music"); }
std::string GetMyDocumentsFolder() { return GetShellFolder("Personal"); }

std::string GetTempSubFolder(const std::string& name) {
  std::string base = AbsoluteEnv("XDG_RUNTIME_DIR");
  // The runtime folder is used only when it exists.
  if (base.empty() || !FolderExists(base)) base = BaseFolder("XDG_CACHE_HOME", ".cache");
  // The base is created with its parents; a failure there has already been shown by
  // CreateFolderTree.
  if (base.empty() || !CreateFolderTree(base)) return std::string();
  std::string folder = base + "/" + name;
  // An existing folder passes on to IsPrivateFolder; whichever step fails leaves the errno shown.
  if ((mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) || !IsPrivateFolder(folder)) {
    ShowSystemErrorBox(errno);
    return std::string();
  }
  return folder;
}

std::string GetTempWorkFolder() { return GetTempSubFolder(Str(kProductName)); }

std::string GetAppDataFolder(bool trailing_backslash) {
  std::string folder = GetAppDataSubFolder(Str(kSettingsFolderName));
  // No '/' is added to an empty (unknown) folder.
  return trailing_backslash && !folder.empty() ? folder + "/" : folder;
}

}  // namespace glx
