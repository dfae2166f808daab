#pragma once
// The system's own trees, which the program must never write into or take
// as an exhibit: /usr /etc /bin /sbin /lib* /boot /dev /proc /sys /run.

#include <string_view>

namespace glx {

// True when folder names one of the system trees itself ("/usr", "/lib64").
bool IsSystemFolder(std::string_view folder);

// True when path is a system tree or lies inside one.
bool IsInSystemFolder(std::string_view path);

// Checks a folder chosen by the user: 1 nothing exists at path, 2 it is not
// a folder; with check bit 4, 4 when it is the root; with check bit 1 or 2,
// 3 when it is or lies in a system tree; else 0.
int CheckFolderPath(std::string_view path, int checks);

}  // namespace glx
