/*
 * Opens a help page's path with ShellOpen, whatever window asks.
 */
#include "gui/DesktopHelpViewer.h"

#include "model/system/Shell.h"

namespace glx {

void DesktopHelpViewer::ShowPage(WindowHandle, const std::string& page_path) { ShellOpen(page_path); }

}  // namespace glx
