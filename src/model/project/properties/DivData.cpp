/*
 * Serialises TDivData into one fixed raw record: position and size, margin, padding and border,
 * each through its own WriteTo and ReadFrom pair. The record starts with four skipped bytes, and
 * the margin, border and position parts each begin with four more, so the writing and reading
 * sides must skip the same counts. Margin and border sides are stored as unsigned 16-bit values
 * and cast back to signed, so -1 becomes 0xFFFF and reads back as -1.
 */
#include "model/project/properties/DivData.h"

#include <array>

#include "platform/ByteOrder.h"

namespace glx {

void t_posize::WriteTo(RecordWriter& w) const {
  w.Zeros(4).I32(Left).I32(Top).I32(Width).I32(Height);
}

void t_posize::ReadFrom(RecordReader& r) {
  r.Skip(4);
  Left = r.I32();
  Top = r.I32();
  Width = r.I32();
  Height = r.I32();
}

void t_Margin::WriteTo(RecordWriter& w) const {
  w.Zeros(4).U16(Left).U16(Top).U16(Right).U16(Bottom).U8(static_cast<uint8_t>(Alignment)).Zeros(3);
}

void t_Margin::ReadFrom(RecordReader& r) {
  r.Skip(4);
  Left = static_cast<int16_t>(r.U16());
  Top = static_cast<int16_t>(r.U16());
  Right = static_cast<int16_t>(r.U16());
  Bottom = static_cast<int16_t>(r.U16());
  // The byte is cast without a check against the BlockAlign values.
  Alignment = static_cast<BlockAlign>(r.U8());
  r.Skip(3);
}

void t_Border::WriteTo(RecordWriter& w) const {
  w.Zeros(4).U16(Left).U16(Top).U16(Right).U16(Bottom).U8(Style).Zeros(3).U32(Colour);
}

void t_Border::ReadFrom(RecordReader& r) {
  r.Skip(4);
  Left = static_cast<int16_t>(r.U16());
  Top = static_cast<int16_t>(r.U16());
  Right = static_cast<int16_t>(r.U16());
  Bottom = static_cast<int16_t>(r.U16());
  Style = r.U8();
  r.Skip(3);
  Colour = r.U32();
}

std::string TDivData::Encode() const {
  RecordWriter w(kRawSize);
  w.Zeros(4);
  Posize.WriteTo(w);
  Margin.WriteTo(w);
  Padding.WriteTo(w);
  Border.WriteTo(w);
  return w.Take();
}

bool TDivData::Decode(std::string_view raw) {
  // Short input is rejected before any field changes.
  if (raw.size() < kRawSize) return false;
  RecordReader r(raw);
  r.Skip(4);
  Posize.ReadFrom(r);
  Margin.ReadFrom(r);
  Padding.ReadFrom(r);
  Border.ReadFrom(r);
  return true;
}

std::string_view GetBorderStyleName(int32_t style) {
  static constexpr std::array<std::string_view, 9> kNames = {
      "none", "solid", "double", "groove", "ridge", "inset", "outset", "dotted", "dashed"};
  // As unsigned, a negative style becomes huge, so the single bound check covers it: -1 becomes
  // 4294967295 and gives " ".
  const auto index = static_cast<uint32_t>(style);
  return index < kNames.size() ? kNames[index] : " ";
}

}  // namespace glx
