/*
 * Puts local paths into the form the FTP dialog shows, and picks a folder for the session log by
 * falling back step by step.
 */
#include "ftp/local/FtpPaths.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "model/system/files/Folders.h"
#include "model/system/files/UserFolders.h"

namespace glx::ftp {
namespace {

std::string CurrentFolder() {
  // With a null buffer and size 0, getcwd allocates a buffer of the needed size, which unique_ptr
  // frees; a failure gives null and so an empty string.
  std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
  return folder ? std::string(folder.get()) : std::string();
}

}  // namespace

void NormalizePath(std::string& path) {
  if (path.empty()) return;
  char last = path.back();
  if ((last == '/' || last == '\\') && path.size() >= 2 && path[path.size() - 2] != ':')
    path.pop_back();
  else if (last == ':')
    path.push_back('/');
}

std::string GetLogFolder(const std::string& folder) {
  if (FolderExists(folder)) return folder;
  if (std::string documents = GetMyDocumentsFolder(); !documents.empty()) return documents;
  if (std::string current = CurrentFolder(); !current.empty()) return current;
  return "/";
}

}  // namespace glx::ftp
