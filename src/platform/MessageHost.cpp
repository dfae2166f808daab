/*
 * Keeps the installed message host in an atomic pointer and routes each box through the main
 * thread's queue.
 */
#include "platform/MessageHost.h"

#include <atomic>

#include "platform/threads/MainThreadQueue.h"

namespace glx {
namespace {
std::atomic<IMessageHost*> g_host{nullptr};
}

void SetMessageHost(IMessageHost* host) { g_host = host; }
IMessageHost* GetMessageHost() { return g_host; }

int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                   unsigned style) {
  int result = 0;
  // Captures result by reference, so the lambda must have run before the return; with no host
  // installed, result stays 0.
  MainThreadQueue::RunOnMain([&] {
    if (IMessageHost* host = g_host.load()) result = host->ShowMessageBox(owner, text, caption, style);
  });
  return result;
}

}  // namespace glx
