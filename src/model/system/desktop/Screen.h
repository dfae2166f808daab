#pragma once
// The screen as the core sees it: 96 pixels per inch throughout, and the
// primary screen's size as the GUI reports it.

#include <cstdint>

namespace glx {

constexpr int32_t kScreenPixelsPerInch = 96;

// Twips (1/1440 inch) per pixel at pixels_per_inch; 15 at 96.
constexpr int32_t TwipsPerPixel(int32_t pixels_per_inch) { return 1440 / pixels_per_inch; }
inline int32_t GetTwipsPerPixel() { return TwipsPerPixel(kScreenPixelsPerInch); }

struct ScreenSize {
  int32_t width;
  int32_t height;
};

// The GUI sets the primary screen's size at start; until then a 1024 x 768
// screen is assumed, so that nothing is placed off screen.
void SetScreenSize(ScreenSize size);
ScreenSize GetScreenSize();

// left = (screen width - width) / 2 and top = (screen height - height) / 2,
// truncated toward zero.
void CenterOnScreen(int32_t width, int32_t height, int32_t& left, int32_t& top);

}  // namespace glx
