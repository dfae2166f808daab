#pragma once
// Local folder paths as the FTP dialog shows and offers them.

#include <string>

namespace glx::ftp {

// Drops one trailing "/" (or backslash) unless it is the whole path or
// follows a ":"; a path ending in ":" gets "/". So "/data/" becomes
// "/data", "/" and "" stay.
void NormalizePath(std::string& path);

// The folder to offer for saving the session log: folder when it exists,
// else the user's documents folder, else the current folder, else "/".
std::string GetLogFolder(const std::string& folder);

}  // namespace glx::ftp
