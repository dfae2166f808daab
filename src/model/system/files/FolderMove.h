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

// An entry that a move or copy of folder contents left where it was, and
// why (errno; EEXIST: the destination already holds its name).
struct FolderMoveFailure {
  std::string path;  // in the source folder
  int error = 0;
};

// Moves (or, without move, copies over existing files) the entries of
// source into destination, which is created with its parents when missing.
// Names beginning with a dot stay where they are. With recurse a
// sub-folder is handled entry by entry, and without it taken whole. A move
// never replaces a name in the destination. A file that cannot be renamed
// across file systems is copied under a hidden temporary name beside its
// new place, given the original's times, synced, renamed into place and
// its name synced, and only then is the original removed: the new folder
// never holds a part copy under a real name, and an original whose copy
// fails stays. A move cut off by the end of its process is finished by the
// next one: each destination folder it enters loses the temporaries that
// writers whose process is gone left (WriteTemporaries.h), and an original
// whose whole copy already sits under its name across file systems goes
// (its copy is synced first). Symbolic links are moved as links and never
// followed. After a move the emptied source folder is removed; one that
// still holds entries stays. Gives every entry left behind other than
// dotted names, a folder that could not be made standing for everything
// in it.
std::vector<FolderMoveFailure> MoveFolderContents(const std::string& source, const std::string& destination,
                                                  bool recurse, bool move);

}  // namespace glx
