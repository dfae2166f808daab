#include <cstdio>

#include "launcher/DiscStart.h"
#include "platform/ProgramContext.h"

namespace {

constexpr char kUsage[] =
    "Usage: discstart PAGE\n"
    "Opens PAGE, an exhibit's start page, with the desktop's default handler\n"
    "and ends at once. A relative PAGE is taken from the folder discstart lies\n"
    "in (a disc's root), wherever it is started from.\n";

}  // namespace

// Opens the page named on the command line with the desktop's default handler
// and ends at once. Nothing is reported: a disc's launcher has no one to tell.
int main(int argc, char* argv[]) {
  const std::string commandLine = glx::CommandLineText(argc, argv);
  if (commandLine == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  glx::OpenCommandLine(glx::PageToOpen(commandLine, glx::ProgramContext::ExecutableFolder()));
  return 0;
}
