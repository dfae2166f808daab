#pragma once
// The texts the start works with: the command line as one text, the
// project path it names, and the main window's caption for a project.

#include <string>
#include <string_view>
#include <vector>

namespace glx {

// The arguments after the program's own path, joined by blanks.
std::string JoinCommandLine(const std::vector<std::string_view>& arguments);

// A double quote at the start and one at the end become blanks, then the
// text is trimmed of blanks at both ends.
std::string StartProjectPath(std::string_view commandLine);

// "Glimmerax", and with a project file " - " and its file name; a name with
// a control character among its first 20 characters is cut before it and
// " ..." added.
std::string MainCaption(std::string_view projectFile);

}  // namespace glx
