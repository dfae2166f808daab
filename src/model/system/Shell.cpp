/*
 * Keeps the program-wide shell in an atomic pointer and forwards opens and trash moves to it; a
 * failed open shows a system error box.
 */
#include "model/system/Shell.h"

#include <atomic>
#include <cerrno>

#include "model/system/SystemErrorBox.h"
#include "platform/SystemError.h"

namespace glx {
namespace {
std::atomic<IShell*> g_shell{nullptr};
}

void SetShell(IShell* shell) { g_shell = shell; }
IShell* GetShell() { return g_shell; }

void ShellOpen(const std::string& target) {
  std::string error;
  IShell* shell = g_shell.load();
  // Without a shell, the box shows the system's text for ENOSYS.
  if (shell == nullptr)
    error = FormatSystemError(ENOSYS);
  else if (shell->Open(target, error))
    return;
  ShowSystemErrorBox(error);
}

bool ShellDeleteFiles(const std::vector<std::string>& files, WindowHandle owner) {
  IShell* shell = g_shell.load();
  // An empty list or a missing shell gives false without calling the shell.
  return shell != nullptr && !files.empty() && shell->MoveToTrash(files, owner);
}

}  // namespace glx
