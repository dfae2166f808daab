#include "platform/ProgramContext.h"

#include <unistd.h>

#include <mutex>

namespace glx {
namespace {

struct Folders {
  std::mutex mutex;
  std::string program;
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

}  // namespace

void ProgramContext::SetProgramFolder(const std::string& folder) {
  std::lock_guard lock(State().mutex);
  State().program = WithSlash(folder);
}

std::string ProgramContext::ProgramFolder() {
  std::lock_guard lock(State().mutex);
  return State().program;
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
