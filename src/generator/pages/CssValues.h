#pragma once
// Values as style sheets print them: colours and the font texts of a rule.

#include <cstdint>
#include <string>

namespace glx {

class CHtmlFont;

// A colour of the project (0x00BBGGRR) as the RGB number that style sheets
// print with "#%0.6x": red first. The top byte is dropped.
constexpr uint32_t CssColour(uint32_t colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// A template whose placeholders are a font's five texts (family, size,
// weight, style, decoration) and then its colour.
std::string FormatFontRule(int32_t templateId, const CHtmlFont& font);

}  // namespace glx
