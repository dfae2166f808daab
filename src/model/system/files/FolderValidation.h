#pragma once
// The checks a folder the user names in the options must pass before the
// program takes it: the projects folder and the background images folder.

#include <string>

#include "platform/MessageHost.h"

namespace glx {

enum class OptionFolder { Projects, BackgroundImages };

// Tests path in this order, the first failure deciding and telling the
// user in a box owned by owner: a missing folder is offered for creation
// (with its missing parents; No, or a creation that fails, refuses it);
// a path that is not a folder; for the projects folder only, one on a
// CD-ROM; the root; a system folder or one inside it. An empty path is
// accepted untested. True when the folder may be used.
bool ValidateOptionFolder(WindowHandle owner, const std::string& path, OptionFolder kind);

}  // namespace glx
