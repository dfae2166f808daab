/*
 * Builds the default log path, forces a ".txt" extension, and writes log lines through
 * ReplacingFile, calling Open, Write and Commit in that order.
 */
#include "ftpdialogs/dialogs/SessionLogFile.h"

#include <filesystem>

#include "model/imaging/files/ReplacingFile.h"
#include "platform/AsciiCase.h"

namespace glx::ftp {

std::string SessionLogFile::DefaultPath(std::string folder) {
  if (folder.empty()) {
    std::error_code error;
    // The error is ignored. On failure current_path gives an empty path, the next line adds "/",
    // and the result is "/FTP_Log.txt".
    folder = std::filesystem::current_path(error).string();
  }
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder + kDefaultName;
}

std::string SessionLogFile::ForceTextExtension(std::string name) {
  const size_t dot = name.find_last_of('.');
  const size_t slash = name.find_last_of('/');
  // A dot counts only after the last slash, so "dir.v2/log" has no extension and becomes
  // "dir.v2/log.txt", while "a/b.TXT" is returned unchanged.
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  if (hasExtension && EqualIgnoringAtoZ(std::string_view(name).substr(dot), ".txt")) return name;
  // The old extension is dropped first: "log.dat" becomes "log.txt", and "log." becomes "log.txt".
  if (hasExtension) name.erase(dot);
  return name + ".txt";
}

bool SessionLogFile::Write(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    if (!line.empty()) text += line + "\r\n";
  ReplacingFile file(path);
  // Short-circuit order: Write runs only after Open succeeds, and Commit only after Write
  // succeeds.
  return file.Open() && file.Write(text.data(), text.size()) && file.Commit();
}

}  // namespace glx::ftp
