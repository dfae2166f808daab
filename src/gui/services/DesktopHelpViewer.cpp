/*
 * Opens help pages through the shell; the owner is ignored.
 */
#include "gui/services/DesktopHelpViewer.h"

#include "model/system/desktop/Shell.h"

namespace glx {

void DesktopHelpViewer::ShowPage(WindowHandle, const std::string& page_path) { ShellOpenFile(page_path); }

}  // namespace glx
