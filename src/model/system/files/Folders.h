#pragma once
// Folder tests, creation and removal on the real file system.

#include <functional>
#include <string>
#include <vector>

namespace glx {

// Surrounding blanks and one trailing '/' are dropped; true when what is
// left names an existing folder.
bool FolderExists(const std::string& path);

// path made absolute with links, "." and ".." resolved, so that spellings
// of one file give the same text; the part that does not exist yet is only
// tidied. No trailing '/'.
std::string CanonicalPath(const std::string& path);

// Creates path and every missing parent. A creation that fails shows the
// system's text in a "System Error" box and gives false (a failing parent
// shows its own box and the child then fails with another). True when the
// folder exists afterwards.
bool CreateFolderTree(const std::string& path);

// The names of the entries of an open folder, "." and ".." left out; the
// folder's own descriptor is left where it was.
std::vector<std::string> ListFolderEntries(int folder);

// Polled while a deletion runs; true asks it to stop.
using CancelCheck = std::function<bool()>;

// Deletes the folder path with everything in it: read-only files, hidden
// entries and read-only sub-folders included. A symbolic link is removed as
// a link and never followed, so what it points to is kept. cancel (may be
// empty) is asked before each entry of the folder itself and once after
// them; sub-folders run to their end. Reports nothing; true only when the
// folder itself was removed. The entries "." and ".." are never deleted.
bool DeleteFolderTree(const std::string& path, const CancelCheck& cancel = {});
// DeleteFolderTree, without a cancel check, of the entry name of the open
// folder parent. True when nothing is left at name.
bool DeleteFolderTreeAt(int parent, const std::string& name);

// Creates path with its parents as CreateFolderTree does, but shows
// nothing: false with errno set when it fails, for the caller to report.
// With lower_case, the part of path inside the folder below (the exhibit
// folder) is lower-cased, letters A to Z, first; below itself, the user's
// own choice, keeps its case, and a path outside below is taken as it is.
bool CreateFolder(const std::string& path, bool lower_case, const std::string& below = {});

// True when path lies on a CD-ROM (an iso9660 or udf file system, or a
// read-only mount).
bool IsCdRomPath(const std::string& path);

}  // namespace glx
