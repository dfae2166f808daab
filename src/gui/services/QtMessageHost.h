#pragma once
// The message host of the GUI: a QMessageBox with the buttons and icon of a
// Win32 box style, answering with the Win32 result code of the button
// pressed. Boxes run through RunModal on the GUI thread; a call from another
// thread is handed to the GUI thread and waits for the answer.

#include <QMessageBox>

#include "platform/MessageHost.h"

namespace glx {

class QtMessageHost : public IMessageHost {
 public:
  int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                     unsigned style) override;
};

// The buttons of a style (MsgBox::kButtonMask), in Win32 order; the first is
// the default button. An unknown button code gives OK.
QList<QMessageBox::StandardButton> BoxButtons(unsigned style);
QMessageBox::Icon BoxIcon(unsigned style);
// The Win32 result of a pressed button; a box closed without a button
// answers Cancel.
int BoxResult(QMessageBox::StandardButton button);

}  // namespace glx
