/*
 * Recognises the system trees by the first component of an absolute path, and uses that with stat
 * to judge a folder the user chose.
 */
#include "model/system/files/SystemFolders.h"

#include <sys/stat.h>

#include <array>
#include <string>

#include "model/system/files/PathText.h"

namespace glx {
namespace {

constexpr std::array<std::string_view, 9> kSystemTrees = {"usr", "etc", "bin",  "sbin", "boot",
                                                          "dev", "proc", "sys", "run"};

bool IsSystemTreeName(std::string_view name) {
  // Any first component beginning "lib" counts, so "lib32" and "lib64" are caught along with
  // "lib".
  if (name.substr(0, 3) == "lib") return true;
  for (std::string_view tree : kSystemTrees)
    if (name == tree) return true;
  return false;
}

}  // namespace

bool IsSystemFolder(std::string_view folder) {
  std::string path = RemoveTrailingBackslash(folder);
  // Only one component after the leading '/' qualifies: "/usr" does, "/usr/share" and "usr" do
  // not.
  if (path.size() < 2 || path[0] != '/' || path.find('/', 1) != std::string::npos) return false;
  return IsSystemTreeName(std::string_view(path).substr(1));
}

bool IsInSystemFolder(std::string_view path) {
  if (path.empty() || path[0] != '/') return false;
  std::string_view rest = path.substr(1);
  // "/usr/share" gives rest "usr/share" and first component "usr"; with no further '/', find gives
  // npos and the whole rest is taken.
  return IsSystemTreeName(rest.substr(0, rest.find('/')));
}

int CheckFolderPath(std::string_view path, int checks) {
  std::string folder = RemoveTrailingBackslash(path);
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) return 1;
  if (!S_ISDIR(info.st_mode)) return 2;
  if ((checks & 4) && IsBareDrive(folder)) return 4;
  if ((checks & 3) && IsInSystemFolder(folder)) return 3;
  return 0;
}

}  // namespace glx
