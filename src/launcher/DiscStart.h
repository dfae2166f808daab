#pragma once
#include <sys/types.h>

#include <string>

namespace glx {

// Everything after the program name as one text: the arguments joined by
// single blanks, so a page name with blanks that arrives unquoted (and thus
// split into several arguments) is whole again.
std::string CommandLineText(int argc, const char* const argv[]);

// Hands `commandLine` to `opener` (looked up in PATH) as its one and only
// argument, without a shell, in the current folder, and does not wait for it.
// Returns the opener's process id; 0 when the command line is empty, as there
// is nothing to open; -1 when the opener could not be started.
pid_t OpenCommandLine(const std::string& commandLine, const char* opener = "xdg-open");

}  // namespace glx
