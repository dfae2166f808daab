/*
 * Hands each GUI service to the core's setter at construction and clears them all, in reverse
 * order, at destruction.
 */
#include "gui/services/GuiServices.h"

#include "platform/threads/MainThreadQueue.h"

namespace glx {
GuiServices::GuiServices() {
  MainThreadQueue::SetMainThread();
  SetMessageHost(&message_host_);
  SetShell(&shell_);
  SetHelpViewer(&help_viewer_);
  SetFontFaceSource(&font_faces_);
}

GuiServices::~GuiServices() {
  SetFontFaceSource(nullptr);
  SetHelpViewer(nullptr);
  SetShell(nullptr);
  SetMessageHost(nullptr);
}

}  // namespace glx
