/*
 * Turns a window placement into its 40-byte settings record and back. Also keeps the virtual
 * screen size the GUI sets, held in atomics, with the primary screen standing in while no size is
 * set.
 */
#include "model/settings/WinPos.h"

#include <atomic>

#include "platform/ByteOrder.h"

namespace glx {
namespace {
// Both at 0 means no size has been set, and GetVirtualScreenSize then asks for the primary screen.
std::atomic<int32_t> g_virtual_width{0};
std::atomic<int32_t> g_virtual_height{0};
}  // namespace

void TWinPos::CenterOnScreen(int width, int height) {
  int32_t left = 0;
  int32_t top = 0;
  glx::CenterOnScreen(width, height, left, top);
  Left = left;
  Top = top;
}

std::string TWinPos::Encode() const {
  RecordWriter writer(kRecordSize);
  // 4 zero bytes plus four values and five further values of 4 bytes each make the 40 bytes.
  writer.Zeros(4).I32(Left).I32(Top).I32(Width).I32(Height);
  for (int32_t value : Further) writer.I32(value);
  return writer.Take();
}

void TWinPos::Decode(std::string_view record) {
  RecordReader reader(record);
  reader.Skip(4);
  Left = reader.I32();
  Top = reader.I32();
  Width = reader.I32();
  Height = reader.I32();
  for (int32_t& value : Further) value = reader.I32();
}

void SetVirtualScreenSize(ScreenSize size) {
  g_virtual_width = size.width;
  g_virtual_height = size.height;
}

ScreenSize GetVirtualScreenSize() {
  ScreenSize size{g_virtual_width.load(), g_virtual_height.load()};
  // Only a size where both are 0 counts as unset, so a set size of 0 x 600 is returned as it
  // stands.
  if (size.width == 0 && size.height == 0) return GetScreenSize();
  return size;
}

}  // namespace glx
