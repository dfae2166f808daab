#include "platform/ProgramContext.h"

#include <unistd.h>

#include <filesystem>
#include <mutex>

// The installed layout, relative to the executables' folder; the install
// rules define both from the same install folders.
#ifndef GLX_DATA_FROM_BIN
#error "GLX_DATA_FROM_BIN comes from cmake/GlxInstall.cmake"
#endif
#ifndef GLX_LIBRARY_FROM_BIN
#error "GLX_LIBRARY_FROM_BIN comes from cmake/GlxInstall.cmake"
#endif

namespace glx {
namespace {

struct Folders {
  std::mutex mutex;
  std::string program;
  std::string library;
  std::string settings;
  std::string help;
};

Folders& State() {
  static Folders folders;
  return folders;
}

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// executable: the executable's folder, as /proc/self/exe names it (no links
// left in it), so ".." may be resolved by the text alone.
std::string Near(const std::string& executable, const char* relative) {
  return WithSlash((std::filesystem::path(executable) / relative).lexically_normal().string());
}

}  // namespace

void ProgramContext::SetProgramFolder(const std::string& folder) {
  std::lock_guard lock(State().mutex);
  State().program = WithSlash(folder);
}

std::string ProgramContext::ProgramFolder() {
  std::lock_guard lock(State().mutex);
  return State().program;
}

std::string ProgramContext::LibraryFolder() {
  std::lock_guard lock(State().mutex);
  return State().library.empty() ? State().program : State().library;
}

void ProgramContext::LocateFromExecutable() {
  const std::string executable = ExecutableFolder();
  const std::string installedData = Near(executable, GLX_DATA_FROM_BIN);
  std::error_code ignored;
  // An unknown location stays unknown: never a folder relative to the
  // working directory.
  const bool installed = !executable.empty() &&
                         !std::filesystem::exists(executable + "messages.cst", ignored) &&
                         std::filesystem::is_directory(installedData, ignored);
  std::lock_guard lock(State().mutex);
  State().program = installed ? installedData : executable;
  State().library = installed ? Near(executable, GLX_LIBRARY_FROM_BIN) : executable;
}

void ProgramContext::SetSettingsFolder(const std::string& folder) {
  std::lock_guard lock(State().mutex);
  State().settings = WithSlash(folder);
}

std::string ProgramContext::SettingsFolder() {
  std::lock_guard lock(State().mutex);
  return State().settings;
}

void ProgramContext::SetHelpFilePath(const std::string& path) {
  std::lock_guard lock(State().mutex);
  State().help = path;
}

std::string ProgramContext::HelpFilePath() {
  std::lock_guard lock(State().mutex);
  return State().help;
}

std::string ProgramContext::ExecutableFolder() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return std::string();
  std::string path(buffer, static_cast<size_t>(n));
  return path.substr(0, path.find_last_of('/') + 1);
}

}  // namespace glx
