#pragma once
// The program-wide folders the main window determines once at start (the
// headless build driver and tests set them too). Folders end in '/'.

#include <string>

namespace glx {

class ProgramContext {
 public:
  // The folder of the program file: it holds the message file, the counter
  // script and the disc launcher.
  static void SetProgramFolder(const std::string& folder);
  static std::string ProgramFolder();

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
