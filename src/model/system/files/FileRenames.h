#pragma once
// Renaming files and folders, never over an existing entry.

#include <string>
#include <vector>

namespace glx {

// Moves the entry at the first path to the second with renameat2
// RENAME_NOREPLACE, so an entry at the target is never replaced; file
// systems without it get an existence test first, which leaves only a
// narrow race. Reports nothing; errno tells why not.
bool RenameNoReplace(const std::string& from, const std::string& to);

struct FolderEntry {
  std::string name;
  bool is_folder;  // a real folder; a symbolic link to one is not
};

// The entries of folder whose names do not begin with a dot (so "." and
// ".." and every hidden name are left out), in the order the file system
// gives them.
std::vector<FolderEntry> ListUndottedEntries(const std::string& folder);

// Moves old_path to new_path; an entry already at new_path is never
// replaced. A failure shows the message "rename failed" (exclamation) with
// the old path and the system's text, and gives false.
bool RenameFile(const std::string& old_path, const std::string& new_path);

// Gives the folder's entries lower-case names (letters A to Z), skipping
// names that begin with a dot; with recurse, in every sub-folder too
// (symbolic links are renamed but never followed). Unless skip_folder, the
// folder's own last name is lower-cased first. A name whose lower-case form
// is taken already keeps its case, so no file is lost.
void LowerCaseNames(const std::string& folder, bool recurse, bool skip_folder);

}  // namespace glx
