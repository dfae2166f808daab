/*
 * Joins the launcher's arguments into one page name and resolves a relative page against a given
 * folder. It then starts an opener program on that page without a shell, and does not wait for it.
 */
#include "launcher/DiscStart.h"

#include <spawn.h>

extern char** environ;

namespace glx {

std::string CommandLineText(int argc, const char* const argv[]) {
  std::string text;
  // Starts at 1 to skip the program name, so argv {"discstart", "My", "Page.htm"} gives "My
  // Page.htm".
  for (int i = 1; i < argc; ++i) {
    if (i > 1)
      text += ' ';
    text += argv[i];
  }
  return text;
}

std::string PageToOpen(const std::string& commandLine, const std::string& folder) {
  if (commandLine.empty() || commandLine.front() == '/')
    return commandLine;
  // Plain concatenation needs folder to end in '/': "/media/disc/" and "index.htm" give
  // "/media/disc/index.htm".
  return (folder.empty() ? "./" : folder) + commandLine;
}

pid_t OpenCommandLine(const std::string& commandLine, const char* opener) {
  if (commandLine.empty())
    return 0;
  // posix_spawnp takes a non-const argument vector; the strings are not changed.
  std::string program = opener;
  std::string target = commandLine;
  char* const args[] = {program.data(), target.data(), nullptr};
  pid_t pid = -1;
  // On a nonzero return pid is not used; on success the child is left running and is not waited on
  // here.
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, args, environ) != 0)
    return -1;
  return pid;
}

}  // namespace glx
