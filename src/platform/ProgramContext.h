#pragma once
// The program-wide folders the main window determines once at start (the
// headless build driver and tests set them too). Folders end in '/'.
//
// Where the program's files are follows from where its executable is. In
// the build tree everything lies beside the executable. An installed
// program (cmake --install) has its executables in <prefix>/bin, its data in
// <prefix>/share/glimmerax and the FTP library in <prefix>/lib; the paths
// between them are the ones the install rules use (cmake/GlxInstall.cmake).

#include <string>

namespace glx {

class ProgramContext {
 public:
  // The program's data folder: it holds the message file, the help pages,
  // the shipped templates, the counter script and the disc launcher.
  static void SetProgramFolder(const std::string& folder);
  static std::string ProgramFolder();

  // The folder of the FTP library; the program folder unless located.
  static std::string LibraryFolder();

  // Sets the program and library folders from the running executable's
  // location: beside it when the message file is there (a build tree),
  // else the installed layout's folders around it when its data folder
  // exists, else beside it (where the missing message file is reported).
  static void LocateFromExecutable();

  // The per-user settings folder; empty until determined, when the settings
  // file falls back to the program folder.
  static void SetSettingsFolder(const std::string& folder);
  static std::string SettingsFolder();

  // The help index the help object opens.
  static void SetHelpFilePath(const std::string& path);
  static std::string HelpFilePath();

  // The folder of the running executable, with a trailing '/'.
  static std::string ExecutableFolder();
};

}  // namespace glx
