#pragma once
// Copies of whole files: into an exhibit (the counter script, background
// images, the disc launcher) and between a project file and its working
// copy. On failure errno holds the system's reason.

#include <string>

namespace glx {

// Copies the file at the first path to the second, keeping its permission
// bits. With fail_if_exists an existing entry at the target (a symbolic link
// too) is left as it is and the copy fails; otherwise an existing file is
// truncated and rewritten. A copy onto the source itself (under any of its
// names) fails with EINVAL and leaves it untouched. A copy that fails
// part-way removes what it wrote.
bool CopyFileTo(const std::string& from, const std::string& to, bool fail_if_exists);

// Puts a whole copy of the file at the first path at the second: the copy
// is written beside the target and then moved into place, so a copy that
// fails part-way (a full disk) leaves the target as it was and no reader
// ever sees half a file. The copy and its new name are on the disk when it
// returns true. With replace an existing file at the target is replaced and
// keeps its permission bits (a symbolic link there is followed: what it
// points to is replaced and the link stays); without it an entry already
// at the target is never replaced and the copy fails with EEXIST. A new
// file is readable by others, as a file saved by any program would be.
bool CopyFileIntoPlace(const std::string& from, const std::string& to, bool replace);

// Removes what writes into place left beside the file at the given path
// (a link there followed) when their process died: our own temporaries
// (WriteTemporaries.h), and no other name.
void RemoveCopyLeftovers(const std::string& to);

// Appends every byte of the file at source to the open descriptor out;
// false with errno set.
bool CopyFileContents(const std::string& source, int out);

// Gives an existing file its normal attributes again: the owner may write
// it. A missing path is not created; symbolic links are left alone.
void SetNormalAttributes(const std::string& path);

}  // namespace glx
