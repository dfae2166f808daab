/*
 * Shows the system's text for an errno value, cut by CutUtf8 to 512 bytes, through the text
 * overload, which gives the box no owner.
 */
#include "model/system/desktop/SystemErrorBox.h"

#include "platform/ByteOrder.h"
#include "platform/MessageHost.h"
#include "platform/io/SystemError.h"

namespace glx {

void ShowSystemErrorBox(int code) {
  constexpr size_t kMaxText = 512;
  ShowSystemErrorBox(std::string(CutUtf8(FormatSystemError(code), kMaxText)));
}

void ShowSystemErrorBox(const std::string& text) {
  ShowMessageBox(nullptr, text, "System Error", MsgBox::kIconStop);
}

}  // namespace glx
