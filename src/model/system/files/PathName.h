#pragma once
// A path split into its parts, tested on disk when it is set. On this system
// the drive part is always empty and "/" is the only drive root; the folder
// part keeps its leading and trailing '/', the extension its dot. An
// existing folder is held with a trailing '/', so its name and extension
// are empty.

#include <sys/stat.h>

#include <string>

#include "platform/io/DriveType.h"

namespace glx {

class CPathName {
 public:
  CPathName() = default;
  explicit CPathName(const std::string& path) { SetPath(path); }

  // Clears every part, probes the path on disk and splits it.
  void SetPath(const std::string& path);

  // Each replaces one part, rebuilds the full path and sets it again. The
  // folder gets a trailing '/' when it has none.
  void SetFolder(const std::string& folder);
  void SetName(const std::string& name);
  void SetExtension(const std::string& extension);
  void SetFileName(const std::string& name_and_extension);

  // False when the name and extension hold any of < > : " / |.
  bool IsValidFileName() const;
  // True for "/".
  bool IsDriveRoot() const;
  // True when the full path less its last character is folder (so an
  // existing folder's object names that very folder); false for an empty
  // folder text and for a text naming an existing file.
  bool IsInsideFolder(const std::string& folder) const;
  // IsInsideFolder for any of the system trees (see SystemFolders.h).
  bool IsInWindowsFolder() const;

  // Creates folder (or, given nothing, the object's own full path) with
  // every missing parent; false only when the last creation fails.
  bool CreateFolders() const { return CreateFolders(full_path_); }
  static bool CreateFolders(const std::string& folder);

  const std::string& Drive() const { return drive_; }
  const std::string& Folder() const { return folder_; }
  const std::string& Name() const { return name_; }
  const std::string& Extension() const { return extension_; }
  const std::string& FullPath() const { return full_path_; }
  const std::string& NameAndExtension() const { return name_and_extension_; }
  const std::string& DriveAndFolder() const { return drive_and_folder_; }
  bool IsFolder() const { return is_folder_; }
  bool Exists() const { return exists_; }
  int PathLength() const { return static_cast<int>(full_path_.size()); }
  glx::DriveType DriveType() const { return drive_type_; }
  // What the last existence test found (zeroed when nothing was found).
  const struct stat& FindData() const { return find_data_; }

 private:
  void Probe();
  void Split();

  std::string drive_;
  std::string folder_;
  std::string name_;
  std::string extension_;
  std::string full_path_;
  std::string name_and_extension_;
  std::string drive_and_folder_;
  bool is_folder_ = false;
  bool exists_ = false;
  glx::DriveType drive_type_ = glx::DriveType::Unknown;
  struct stat find_data_ {};
};

}  // namespace glx
