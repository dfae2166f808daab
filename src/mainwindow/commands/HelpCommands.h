#pragma once
// The Help menu of the main window: the help page of the focused control
// (the main window's own page when the control names none) and the About
// box.

class QWidget;

namespace glx {

void ShowWindowHelp(QWidget& window);
void ShowAboutBox(QWidget& window);

}  // namespace glx
