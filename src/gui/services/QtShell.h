#pragma once
// The shell of the GUI: files and addresses open with the desktop's default
// application (QDesktopServices), deletions go to the user's trash (the
// freedesktop.org trash under $XDG_DATA_HOME, or the one at the top of the
// path's own file system), paths taken as bytes whatever their encoding.

#include <QUrl>

#include "model/system/desktop/Shell.h"

namespace glx {

class QtShell : public IShell {
 public:
  bool Open(const std::string& target, std::string& error) override;
  bool MoveToTrash(const std::vector<std::string>& paths, WindowHandle owner) override;
};

// What Open hands to the desktop: an address with a scheme ("https:",
// "mailto:", "file:") as it is, anything else as a local file path.
QUrl ShellUrl(const std::string& target);

}  // namespace glx
