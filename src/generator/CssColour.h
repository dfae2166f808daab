#pragma once
#include <cstdint>

namespace glx {

// A colour of the project (0x00BBGGRR) as the RGB number that style sheets
// print with "#%0.6x": red first. The top byte is dropped.
constexpr uint32_t CssColour(uint32_t colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

}  // namespace glx
