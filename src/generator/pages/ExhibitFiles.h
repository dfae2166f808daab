#pragma once
// Where a build puts things on disk: inside the exhibit folder (the node
// records' exhibit root, GetExhibitRoot), and nowhere else. The folders
// below the exhibit folder are entered, and made, one at a time without
// following a symbolic link, and every file is written whole beside its
// name and then moved over it (ReplacingFile), so a link planted at an
// output name is replaced by the file and what it points to is never
// touched. The exhibit folder itself is the user's choice and may be
// reached through a link. A path outside the exhibit folder is entered from
// its own folder, never following a link at its name.
//
// Every function failing leaves errno set to the system's reason; a link
// where a folder is to be entered gives ELOOP.

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/io/FileDescriptor.h"

namespace glx {

// The folder a file is written in, open for the *at calls, and its name.
struct ExhibitEntry {
  FileDescriptor folder;
  std::string name;
};

// Opens folder for the *at calls; with create, missing folders are made.
FileDescriptor OpenExhibitFolder(const std::string& folder, bool create);
// Opens the folder path lies in (made when missing with create).
bool OpenExhibitEntry(const std::string& path, ExhibitEntry& entry, bool create = false);

bool MakeExhibitFolder(const std::string& folder);

// The folders a run of many files is written into, each entered once, as
// OpenExhibitFolder enters it (never made), and held open until the run
// ends; any thread may use them. A folder that cannot be entered is tried
// again for the next file. Held folders stay where they were entered:
// hold them only while nothing deletes or moves the folders written into.
class ExhibitFolders {
 public:
  // As OpenExhibitEntry without create.
  bool OpenEntry(const std::string& path, ExhibitEntry& entry);

 private:
  std::mutex mutex_;
  std::unordered_map<std::string, FileDescriptor> open_;  // by folder path
};

// The functions below take held, the folders held open for a run of
// writes; without it (null) the file's folder is entered for it alone.

// Puts size bytes at path, with one write.
bool WriteExhibitFile(const std::string& path, const void* data, size_t size,
                      ExhibitFolders* held = nullptr);

// Copies the file source to path with source's permissions. With
// keepExisting a file already at path is kept and the copy fails with
// EEXIST; a link there is replaced all the same.
bool CopyIntoExhibit(const std::string& source, const std::string& path, bool keepExisting,
                     ExhibitFolders* held = nullptr);

// Deletes the folder with everything in it (a link at its name or below it
// is removed as a link). True when nothing is left at its name.
bool DeleteExhibitFolderTree(const std::string& folder);

}  // namespace glx
