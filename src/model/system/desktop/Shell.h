#pragma once
// Opening files and addresses with the user's applications, and the trash.
// The GUI installs the real shell (desktop services); tests install a fake.

#include <string>
#include <vector>

#include "platform/MessageHost.h"

namespace glx {

class IShell {
 public:
  virtual ~IShell() = default;
  // Opens a file or address with the user's default application. On
  // failure returns false with the reason in error.
  virtual bool Open(const std::string& target, std::string& error) = 0;
  // Moves every path (files or whole folders) to the user's trash without
  // asking. True when all of them went.
  virtual bool MoveToTrash(const std::vector<std::string>& paths, WindowHandle owner) = 0;
};

// The program-wide shell; nullptr until one is installed.
void SetShell(IShell* shell);
IShell* GetShell();

// Opens target with the shell; a failure shows the reason in a "System
// Error" box (no owner, stop icon).
void ShellOpen(const std::string& target);

// Opens a file of the program's own (a help or licence page) with the
// shell; a failure's box names the file under the reason, so a missing
// file can be found.
void ShellOpenFile(const std::string& path);

// Moves files to the trash through the shell; true when the shell did.
// False without a shell.
bool ShellDeleteFiles(const std::vector<std::string>& files, WindowHandle owner);

}  // namespace glx
