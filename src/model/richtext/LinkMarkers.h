#pragma once

#include <string_view>

namespace glx {

// The caption editor writes a hyperlink as a protected run: the start marker
// as hidden text, the visible link text, then as hidden text the separator,
// the target and the end marker.
inline constexpr std::string_view kLinkStart = "~@^-0~";
inline constexpr std::string_view kLinkSeparator = "~@^-1~";
inline constexpr std::string_view kLinkEnd = "~@^-2~";

}  // namespace glx
