#pragma once
// Where message boxes are shown. The GUI installs a host that opens a modal
// box; tests install a recording fake. Styles and results keep the Win32
// numbers, since callers store and compare them.

#include <string>

namespace glx {

// An owner window as the GUI knows it; nullptr for none.
using WindowHandle = void*;

namespace MsgBox {
// Buttons (low four bits of a style).
constexpr unsigned kOk = 0x00;
constexpr unsigned kOkCancel = 0x01;
constexpr unsigned kAbortRetryIgnore = 0x02;
constexpr unsigned kYesNoCancel = 0x03;
constexpr unsigned kYesNo = 0x04;
constexpr unsigned kRetryCancel = 0x05;
constexpr unsigned kButtonMask = 0x0F;
// Icons.
constexpr unsigned kIconStop = 0x10;
constexpr unsigned kIconQuestion = 0x20;
constexpr unsigned kIconExclamation = 0x30;
constexpr unsigned kIconInformation = 0x40;
constexpr unsigned kIconMask = 0xF0;
// The default button (what Enter presses): the first unless one of these.
constexpr unsigned kDefButton2 = 0x100;
constexpr unsigned kDefButton3 = 0x200;
constexpr unsigned kDefButtonMask = 0xF00;
// Results: the button the user pressed.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdAbort = 3;
constexpr int kIdRetry = 4;
constexpr int kIdIgnore = 5;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;
}  // namespace MsgBox

class IMessageHost {
 public:
  virtual ~IMessageHost() = default;
  // Shows a modal box and returns the pressed button's result code. Always
  // called on the main thread.
  virtual int ShowMessageBox(WindowHandle owner, const std::string& text,
                             const std::string& caption, unsigned style) = 0;
};

// The program-wide host; nullptr until the GUI (or a test) installs one.
void SetMessageHost(IMessageHost* host);
IMessageHost* GetMessageHost();

// Shows a box through the installed host on the main thread; a call from a
// worker thread waits for the answer. Without a host, returns 0.
int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                   unsigned style);

}  // namespace glx
