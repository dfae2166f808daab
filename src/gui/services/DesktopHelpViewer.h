#pragma once
// Help pages open in the desktop's browser through the program's shell; a
// page the shell cannot open is reported with the page's path.

#include "model/system/desktop/Help.h"

namespace glx {

class DesktopHelpViewer : public IHelpViewer {
 public:
  void ShowPage(WindowHandle owner, const std::string& page_path) override;
};

}  // namespace glx
