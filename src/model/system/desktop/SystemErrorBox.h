#pragma once
#include <string>

namespace glx {

// A box without owner, captioned "System Error", with the stop icon,
// showing the system's text for an errno value (cut to 512 bytes) or a
// given text.
void ShowSystemErrorBox(int code);
void ShowSystemErrorBox(const std::string& text);

}  // namespace glx
