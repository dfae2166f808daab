#pragma once
// Window geometry as the settings file keeps it: a window's saved placement
// and a plain rectangle, and the screen area placements are kept within.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/system/desktop/Screen.h"

namespace glx {

// A saved window placement. Dialogs that keep more of their layout derive
// from it or use the five further values (0 otherwise).
//
// Stored as a 40-byte record, little-endian:
//   0   4 bytes reserved: the slot of the class's hidden pointer in files
//       written by earlier versions, so its value means nothing; written 0
//   4   i32 left, 8 i32 top, 12 i32 width, 16 i32 height
//   20  five i32 further values
class TWinPos {
 public:
  static constexpr size_t kRecordSize = 40;

  TWinPos() = default;
  TWinPos(int left, int top, int width, int height)
      : Left(left), Top(top), Width(width), Height(height) {}
  TWinPos(const TWinPos&) = default;
  TWinPos& operator=(const TWinPos&) = default;
  virtual ~TWinPos() = default;

  // Centres a window of this width and height on the primary screen
  // (truncating toward zero); the placement's own width and height stay.
  void CenterOnScreen(int width, int height);

  std::string Encode() const;  // kRecordSize bytes
  // Takes the nine values from a kRecordSize-byte record.
  void Decode(std::string_view record);

  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  std::array<int32_t, 5> Further{};
};

// A rectangle by its edges; stored as 16 bytes, left, top, right, bottom.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

// The area all monitors span together, which saved placements are pulled
// back into. The GUI sets it at start and whenever monitors change; until
// then (or after a size of 0 x 0) the primary screen stands in.
void SetVirtualScreenSize(ScreenSize size);
ScreenSize GetVirtualScreenSize();

}  // namespace glx
