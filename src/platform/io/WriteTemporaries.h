#pragma once
// The names files take while they are written beside their target, until
// they are whole: "." + the start of the target's name + ".glx-" + process
// id + "-" + counter + "-" + random number + ".tmp". Hidden, so no listing
// shows them; marked as the program's own, so that a file of the user's is
// never taken for one; and marked with the writing process, so that what a
// process that ended mid-write left is found and removed by the next one,
// and nothing of anyone else's. Names of an older form (without "glx-")
// are no longer ours to remove.

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace glx {

// A name of that form for target's name, new to this process; the caller
// creates it exclusively and asks again while it is taken. It fits the
// file-name limit whatever the target's length: a long name is cut on a
// character boundary.
std::string WriteTemporaryName(std::string_view target);

// Makes a file under a new name of that form for target's name: create
// makes it at the name it is given, failing with EEXIST when the name is
// taken, and another name is then tried. The name made; empty when none
// was, with errno saying why, so that nothing removes a file whose name
// was never ours.
std::string CreateWriteTemporary(std::string_view target, const std::function<bool(const std::string&)>& create);

// Whether name has that form; pid is then the writer's process.
bool IsWriteTemporary(std::string_view name, pid_t& pid);

// Removes from the open folder the regular files named by IsWriteTemporary
// whose process is gone. Links, folders and every other name stay. The
// number of files removed.
size_t RemoveAbandonedTemporaries(int folder);
// The same for the folder at path; 0 when it cannot be opened.
size_t RemoveAbandonedTemporaries(const std::string& folder);

}  // namespace glx
