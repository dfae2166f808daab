/*
 * Holds one path as its parts, tested on disk. SetPath clears the object, Probe asks stat about
 * the text and gives an existing folder a trailing '/', and Split cuts the result into folder,
 * name and extension. Each part setter builds a new full path from the parts it keeps and goes
 * through SetPath again, so the parts and the disk state always come from one probe.
 */
#include "model/system/files/PathName.h"

#include <sys/stat.h>

#include <cerrno>

#include "model/system/files/PathText.h"
#include "model/system/files/SystemFolders.h"

namespace glx {

void CPathName::SetPath(const std::string& path) {
  *this = CPathName();
  full_path_ = path;
  Probe();
  Split();
}

void CPathName::Probe() {
  // stat is asked without the closing '/', so a file named with a stray slash is still found; the
  // root keeps its slash.
  full_path_ = RemoveTrailingBackslash(full_path_);
  if (stat(full_path_.c_str(), &find_data_) != 0) {
    find_data_ = {};
    return;
  }
  exists_ = true;
  is_folder_ = S_ISDIR(find_data_.st_mode);
  // A folder ending in '.' (".", "/a/..") is left as it is; any other folder gets a '/', e.g.
  // "/photos" becomes "/photos/", so Split then finds an empty name and extension.
  if (is_folder_ && full_path_.back() != '/' && full_path_.back() != '.') full_path_ += '/';
}

void CPathName::Split() {
  size_t slash = full_path_.find_last_of('/');
  size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  // The root's folder part "/" is kept: without it a file of the root would
  // turn into a relative name when its parts are put together again.
  folder_ = full_path_.substr(0, name_start);
  name_and_extension_ = full_path_.substr(name_start);
  // Example: "b.tar.gz" gives name "b.tar" and extension ".gz"; with no dot, npos makes the name
  // the whole text and the extension empty.
  size_t dot = name_and_extension_.find_last_of('.');
  name_ = name_and_extension_.substr(0, dot);
  extension_ = dot == std::string::npos ? std::string() : name_and_extension_.substr(dot);
  drive_and_folder_ = drive_ + folder_;
  drive_type_ = GetDriveType(full_path_);
}

void CPathName::SetFolder(const std::string& folder) {
  SetPath(AddTrailingBackslash(folder) + name_ + extension_);
}

// The new path is probed again, so renaming can turn the object into a folder or a missing path.
void CPathName::SetName(const std::string& name) { SetPath(drive_and_folder_ + name + extension_); }

void CPathName::SetExtension(const std::string& extension) {
  SetPath(drive_and_folder_ + name_ + extension);
}

void CPathName::SetFileName(const std::string& name_and_extension) {
  SetPath(drive_and_folder_ + name_and_extension);
}

bool CPathName::IsValidFileName() const {
  return name_and_extension_.find_first_of("<>:\"/|") == std::string::npos;
}

bool CPathName::IsDriveRoot() const { return full_path_ == "/"; }

bool CPathName::IsInsideFolder(const std::string& folder) const {
  if (folder.empty() || full_path_.empty()) return false;
  struct stat info {};
  if (stat(folder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) return false;
  // Dropping the last character removes the '/' Probe put on an existing folder: "/photos/"
  // matches folder "/photos".
  return full_path_.compare(0, full_path_.size() - 1, folder) == 0 &&
         folder.size() == full_path_.size() - 1;
}

bool CPathName::IsInWindowsFolder() const {
  return !full_path_.empty() && IsSystemFolder(full_path_.substr(0, full_path_.size() - 1));
}

bool CPathName::CreateFolders(const std::string& folder) {
  size_t slash = folder.find_last_of('/');
  // Parents come first by recursion on the text before the last '/', so creation runs from the
  // topmost missing folder down; a slash at position 0 stops at the root.
  if (slash != std::string::npos && slash > 0) CreateFolders(folder.substr(0, slash));
  struct stat info {};
  if (folder.empty() || stat(folder.c_str(), &info) == 0) return true;
  // EEXIST counts as success: the folder may appear between the stat and the mkdir.
  return mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

}  // namespace glx
