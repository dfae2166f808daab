#pragma once
#include <sys/types.h>

#include <string>

namespace glx {

// Everything after the program name as one text: the arguments joined by
// single blanks, so a page name with blanks that arrives unquoted (and thus
// split into several arguments) is whole again.
std::string CommandLineText(int argc, const char* const argv[]);

// The page the command line names, as the opener is to be handed it. A disc
// names its start page relative to its root, where the launcher lies, so a
// relative page is taken from folder (the launcher's own, ending in '/'),
// whatever the current folder; an absolute one stays as it is. Without a
// folder a relative page is taken from the current folder, named "./page".
// Either way the result never begins with '-', so the opener never takes a
// page for an option of its own. Empty for an empty command line.
std::string PageToOpen(const std::string& commandLine, const std::string& folder);

// Hands `commandLine` to `opener` (looked up in PATH) as its one and only
// argument, without a shell, in the current folder, and does not wait for it.
// Returns the opener's process id; 0 when the command line is empty, as there
// is nothing to open; -1 when the opener could not be started.
pid_t OpenCommandLine(const std::string& commandLine, const char* opener = "xdg-open");

}  // namespace glx
