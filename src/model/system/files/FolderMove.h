#pragma once
// Moving a folder's contents to another folder, as the options dialog does
// when the user moves one of the program's folders, and the checks that
// keep such a move from acting on the wrong tree.

#include <string>
#include <vector>

namespace glx {

// Why a move of a folder's contents is refused (None: it may go ahead).
enum class FolderMoveRefusal {
  None,
  NoSource,        // the old folder text is empty
  NoDestination,   // the new folder text is empty: there is nowhere to move to
  SameFolder,      // old and new name the same folder
  Nested,          // one lies inside the other
  HoldsProject,    // the open project lies inside the old folder
};

// Checks a move from source to destination. Both are compared as cleaned
// absolute paths with symbolic links of their existing parts resolved, so
// two spellings of one folder count as the same. openProject: the open
// project's path, empty when none is open (its working copy follows its
// file, so it must not move under it).
FolderMoveRefusal CheckFolderMove(const std::string& source, const std::string& destination,
                                  const std::string& openProject);

// Where path lies once the contents of source have moved to destination
// (compared as CheckFolderMove compares); empty when it lies outside
// source.
std::string PathAfterFolderMove(const std::string& path, const std::string& source,
                                const std::string& destination);

// Moves (or, without move, copies over existing files) the entries of
// source into destination, which is created with its parents when missing.
// Names beginning with a dot stay where they are. With recurse a
// sub-folder is handled entry by entry, and without it taken whole. A move
// never replaces a name in the destination; a file that cannot be renamed
// across file systems is copied, the copy and its name made durable, and
// only then the original removed: an original whose copy fails stays, and
// the part-made copy goes. Symbolic links are moved as links and never
// followed. Failures of single entries leave them in place and are not
// reported. After a move the emptied source folder is removed; one that
// still holds entries stays.
void MoveFolderContents(const std::string& source, const std::string& destination, bool recurse,
                        bool move);

}  // namespace glx
