#include "gui/services/QtShell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "model/system/files/FileRenames.h"
#include "platform/io/FileDescriptor.h"
#include "platform/io/SystemError.h"

namespace glx {

QUrl ShellUrl(const std::string& target) {
  const QString text = QString::fromStdString(target);
  if (!text.startsWith('/')) {
    QUrl url(text, QUrl::TolerantMode);
    // A one-letter scheme would be a drive letter, never an address.
    if (url.isValid() && url.scheme().size() > 1) return url;
  }
  return QUrl::fromLocalFile(text);
}

bool QtShell::Open(const std::string& target, std::string& error) {
  const QUrl url = ShellUrl(target);
  if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
    error = FormatSystemError(ENOENT);
    return false;
  }
  if (QDesktopServices::openUrl(url)) return true;
  error = "No application is available to open this file.";
  return false;
}

namespace {

namespace fs = std::filesystem;

// The freedesktop.org trash, written here rather than through QFile: Qt
// reads a path as UTF-8, so a name in any other encoding would name a file
// that is not there. Paths stay bytes throughout.

bool SameDevice(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev;
}

std::string DataHome() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') return data;
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.local/share";
}

// The highest folder above path on path's own file system.
std::string MountTop(const fs::path& path) {
  fs::path top = path.parent_path();
  while (top.has_relative_path() && SameDevice(top.parent_path().string(), top.string()))
    top = top.parent_path();
  return top.string();
}

// A folder of ours only: made 0700, never a link, owned by this user.
bool OwnFolder(const std::string& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  struct stat info {};
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

// The home trash for a path on the home's file system, else the trash at
// the top of the path's own file system; empty when neither can be made.
std::string TrashFor(const fs::path& path) {
  const std::string home = DataHome();
  OwnFolder(home);
  std::string trash = home + "/Trash";
  if (!SameDevice(path.parent_path().string(), home))
    trash = MountTop(path) + "/.Trash-" + std::to_string(::getuid());
  if (!OwnFolder(trash) || !OwnFolder(trash + "/files") || !OwnFolder(trash + "/info")) return {};
  ::chmod(trash.c_str(), 0700);
  return trash;
}

std::string PercentEncoded(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      text += static_cast<char>(c);
    } else {
      text += '%';
      text += kHex[c >> 4];
      text += kHex[c & 15];
    }
  }
  return text;
}

std::string TrashInfo(const std::string& path) {
  char when[32] = {};
  const std::time_t now = std::time(nullptr);
  std::tm local {};
  localtime_r(&now, &local);
  std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &local);
  return "[Trash Info]\nPath=" + PercentEncoded(path) + "\nDeletionDate=" + when + "\n";
}

// Claims a free name in the trash by creating its info file, then moves
// the entry in under that name.
bool TrashOne(const std::string& given) {
  std::error_code error;
  const fs::path path = fs::absolute(given, error).lexically_normal();
  struct stat info {};
  if (error || !path.has_filename() || ::lstat(path.c_str(), &info) != 0) return false;
  const std::string trash = TrashFor(path);
  if (trash.empty()) return false;
  const std::string base = path.filename().string();
  const std::string text = TrashInfo(path.string());
  for (int n = 1; n < 10000; ++n) {
    const std::string name = n == 1 ? base : base + "." + std::to_string(n);
    const std::string infoPath = trash + "/info/" + name + ".trashinfo";
    FileDescriptor fd(::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd.valid()) {
      if (errno == EEXIST) continue;
      return false;
    }
    const bool written = ::write(fd.get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
    fd = FileDescriptor();
    if (written && RenameNoReplace(path.string(), trash + "/files/" + name)) return true;
    const int reason = errno;
    ::unlink(infoPath.c_str());
    if (!written || reason != EEXIST) return false;
  }
  return false;
}

}  // namespace

bool QtShell::MoveToTrash(const std::vector<std::string>& paths, WindowHandle) {
  bool all = true;
  for (const std::string& path : paths) all = TrashOne(path) && all;
  return all;
}

}  // namespace glx
