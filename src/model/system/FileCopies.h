#pragma once
// Copies of whole files: into an exhibit (the counter script, background
// images, the disc launcher) and between a project file and its working
// copy. On failure errno holds the system's reason.

#include <string>

namespace glx {

// Copies the file from to to, keeping its permission bits. With
// fail_if_exists an existing entry at to (a symbolic link too) is left as it
// is and the copy fails; otherwise an existing file is truncated and
// rewritten. A copy onto the source itself (under any of its names) fails
// with EINVAL and leaves it untouched. A copy that fails part-way removes
// what it wrote.
bool CopyFileTo(const std::string& from, const std::string& to, bool fail_if_exists);

// Appends every byte of the file at source to the open descriptor out;
// false with errno set.
bool CopyFileContents(const std::string& source, int out);

// Replaces target by a copy of source. The copy is made beside target and
// renamed over it, so a copy that fails halfway (a full disk) leaves the
// old file as it was. The target keeps its permission bits; a new one is
// readable by others, as a file saved by any program would be.
bool ReplaceFileByCopy(const std::string& source, const std::string& target);

// Gives an existing file its normal attributes again: the owner may write
// it. A missing path is not created; symbolic links are left alone.
void SetNormalAttributes(const std::string& path);

}  // namespace glx
