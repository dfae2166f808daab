#pragma once
// Renaming files and folders, never over an existing entry.

#include <string>

namespace glx {

// Moves from to to without a word to the user; an entry already at to is
// never replaced. False when nothing moved; errno tells why.
bool RenameNoReplace(const std::string& from, const std::string& to);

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
