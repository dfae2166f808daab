#pragma once
// Installs the GUI's side of every seam the core leaves open, for as long as
// it lives: the message host, the shell, the help viewer, the font faces,
// the screen sizes and the waker of the main-thread queue. Create one on the
// GUI thread after the QApplication; it makes that thread the main thread.

#include "gui/services/DesktopHelpViewer.h"
#include "gui/services/MainThreadWaker.h"
#include "gui/services/QtFontFaceSource.h"
#include "gui/services/QtMessageHost.h"
#include "gui/services/QtShell.h"
#include "gui/services/ScreenSizeWatcher.h"

namespace glx {

class GuiServices {
 public:
  GuiServices();
  ~GuiServices();
  GuiServices(const GuiServices&) = delete;
  GuiServices& operator=(const GuiServices&) = delete;

 private:
  QtMessageHost message_host_;
  QtShell shell_;
  DesktopHelpViewer help_viewer_;
  QtFontFaceSource font_faces_;
  ScreenSizeWatcher screens_;
  MainThreadWaker waker_;
};

}  // namespace glx
