/*
 * Forwards opens and trash moves to the installed IShell, held in an atomic pointer. Both open
 * functions go through OpenWithShell and show its reason in a system error box when it fails; the
 * file variant adds the path below the reason.
 */
#include "model/system/desktop/Shell.h"

#include <atomic>
#include <cerrno>

#include "model/system/desktop/SystemErrorBox.h"
#include "platform/io/SystemError.h"

namespace glx {
namespace {

std::atomic<IShell*> g_shell{nullptr};

// True when the shell opened target; otherwise the reason is in error.
bool OpenWithShell(const std::string& target, std::string& error) {
  IShell* shell = g_shell.load();
  if (shell != nullptr) return shell->Open(target, error);
  // Without a shell, the reason is the system's text for ENOSYS.
  error = FormatSystemError(ENOSYS);
  return false;
}

}  // namespace

void SetShell(IShell* shell) { g_shell = shell; }
IShell* GetShell() { return g_shell; }

void ShellOpen(const std::string& target) {
  std::string error;
  if (!OpenWithShell(target, error)) ShowSystemErrorBox(error);
}

void ShellOpenFile(const std::string& path) {
  std::string error;
  if (!OpenWithShell(path, error)) ShowSystemErrorBox(error + "\n\n" + path);
}

bool ShellDeleteFiles(const std::vector<std::string>& files, WindowHandle owner) {
  IShell* shell = g_shell.load();
  // A missing shell or an empty list gives false without calling the shell.
  return shell != nullptr && !files.empty() && shell->MoveToTrash(files, owner);
}

}  // namespace glx
