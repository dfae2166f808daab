#pragma once
// The frame of a layout block: its margins, paddings and border widths on
// two opposite sides, the border widths counted as stored (writers that
// ignore a border without style clear it first).

#include <cstdint>

#include "model/project/properties/DivData.h"

namespace glx {

inline int32_t HorzFrame(const TDivData& d) {
  return d.Margin.Left + d.Margin.Right + d.Padding.Left + d.Padding.Right + d.Border.Left + d.Border.Right;
}

inline int32_t VertFrame(const TDivData& d) {
  return d.Margin.Top + d.Margin.Bottom + d.Padding.Top + d.Padding.Bottom + d.Border.Top + d.Border.Bottom;
}

}  // namespace glx
