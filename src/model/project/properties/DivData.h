#pragma once
// The box layout of one page block and its parts. Each part is a record of
// its own that begins with a reserved 4-byte slot in its raw form (where the
// first writers kept a table pointer); slots are written as 0 and never read
// back, so they are not kept in memory.
//
// Raw TDivData, 76 bytes:
//   0 reserved | 4 t_posize (20) | 24 Margin (16) | 40 Padding (16) | 56 t_Border (20)
// t_posize: reserved, Left, Top, Width, Height (i32)
// t_Margin: reserved, Left, Top, Right, Bottom (i16), Alignment u8, 3 zeros
// t_Border: reserved, Left, Top, Right, Bottom (i16), Style u8, 3 zeros, Colour u32

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/project/properties/ProjectChoices.h"

namespace glx {

class RecordWriter;
class RecordReader;

// Position and size in pixels; the writers use -1 for an automatic size.
struct t_posize {
  static constexpr size_t kRawSize = 20;
  void WriteTo(RecordWriter& w) const;
  void ReadFrom(RecordReader& r);
  friend bool operator==(const t_posize&, const t_posize&) = default;

  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

// A margin or padding; Alignment places the block: 0 left, 1 centre, 2 right.
struct t_Margin {
  static constexpr size_t kRawSize = 16;
  void Assign(const t_Margin& other) { *this = other; }
  void Clear() { *this = t_Margin(); }
  void WriteTo(RecordWriter& w) const;
  void ReadFrom(RecordReader& r);
  friend bool operator==(const t_Margin&, const t_Margin&) = default;

  int16_t Left = 0;
  int16_t Top = 0;
  int16_t Right = 0;
  int16_t Bottom = 0;
  BlockAlign Alignment = BlockAlign::Centre;
};

// Border widths, style (see GetBorderStyleName) and colour (0x00BBGGRR).
struct t_Border {
  static constexpr size_t kRawSize = 20;
  void WriteTo(RecordWriter& w) const;
  void ReadFrom(RecordReader& r);
  friend bool operator==(const t_Border&, const t_Border&) = default;

  int16_t Left = 0;
  int16_t Top = 0;
  int16_t Right = 0;
  int16_t Bottom = 0;
  uint8_t Style = 0;
  uint32_t Colour = 0;
};

class TDivData {
 public:
  static constexpr size_t kRawSize = 76;

  // Back to the constructor's state: all zero, both alignments 1.
  void Clear() { *this = TDivData(); }

  std::string Encode() const;
  // Takes the fields of a complete raw record; false (and no change) when short.
  bool Decode(std::string_view raw);

  friend bool operator==(const TDivData&, const TDivData&) = default;

  t_posize Posize;
  t_Margin Margin;
  t_Margin Padding;
  t_Border Border;
};

// The CSS border-style keyword of a style value; a single blank for any
// value outside 0 to 8.
std::string_view GetBorderStyleName(int32_t style);

}  // namespace glx
