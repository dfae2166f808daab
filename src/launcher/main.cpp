#include "launcher/DiscStart.h"

// Opens the page named on the command line with the desktop's default handler
// and ends at once. Nothing is reported: a disc's launcher has no one to tell.
int main(int argc, char* argv[]) {
  glx::OpenCommandLine(glx::CommandLineText(argc, argv));
  return 0;
}
