/*
 * Keeps the primary screen's size in two atomics, starting at 1024 x 768, and centers windows on
 * it.
 */
#include "model/system/desktop/Screen.h"

#include <atomic>

namespace glx {
namespace {
std::atomic<int32_t> g_width{1024};
std::atomic<int32_t> g_height{768};
}  // namespace

void SetScreenSize(ScreenSize size) {
  g_width = size.width;
  g_height = size.height;
}

ScreenSize GetScreenSize() { return {g_width.load(), g_height.load()}; }

void CenterOnScreen(int32_t width, int32_t height, int32_t& left, int32_t& top) {
  ScreenSize screen = GetScreenSize();
  // Example: a 400 x 300 window on a 1024 x 768 screen gets left 312 and top 234; a window wider
  // than the screen gets a negative left.
  left = (screen.width - width) / 2;
  top = (screen.height - height) / 2;
}

}  // namespace glx
