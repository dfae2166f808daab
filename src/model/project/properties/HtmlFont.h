#pragma once
// A kind of page text: face, CSS size text, colours (0x00BBGGRR) and styles.
// Stored raw as 120 bytes:
//   0 reserved(4) | 4 Face char[64] | 68 Size char[32] | 100 Colour u32 |
//   104 VisitedColour u32 | 108 ActiveColour u32 | 112 HoverColour u32 |
//   116 Bold u8 | 117 Italic u8 | 118 Underline u8 | 119 zero

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/project/text/PixelSize.h"
#include "model/project/text/TextMetrics.h"

namespace glx {

class CHtmlFont {
 public:
  static constexpr size_t kRawSize = 120;
  static constexpr size_t kFaceField = 64;
  static constexpr size_t kSizeField = 32;
  // The face text of a font the user has not chosen, leading blank included.
  static constexpr std::string_view kDefaultFace = " (Default Font)";

  CHtmlFont() { Reset(); }

  // The default font: kDefaultFace, "10pt", colours 0, no styles.
  void Reset();
  // Keep at most 63 and 31 bytes, cut on a character boundary.
  void SetFace(std::string_view face);
  void SetSize(std::string_view size);

  // The digits and minus signs of Size in order, read as one decimal number:
  // "10pt" gives 10, "12.5pt" 125, "-2pt" -2; 0 without digits.
  int32_t GetPointSize() const;
  // Line height in screen pixels of Face at the leading number of Size
  // (blanks skipped, optional sign, digits); bold and italic not applied.
  int32_t GetTextHeight() const;
  // Width and height of text drawn in this font; (0, 0) when it cannot be made.
  PixelSize GetTextExtent(std::string_view text) const;
  // The font a measurement makes of this one (face, point size, styles).
  TextFont ToFont() const;

  // The three style words of a CSS rule.
  // The face as a style sheet's font-family value. The default font names
  // no face: it becomes "inherit", which renders as a browser does when it
  // drops an unknown family, and keeps the sheet valid. A face that is not
  // a plain run of CSS identifiers is quoted; ordinary faces stay as they are.
  std::string FamilyCss() const;
  std::string_view WeightCss() const { return Bold ? "Bold" : "Normal"; }
  std::string_view StyleCss() const { return Italic ? "Italic" : "Normal"; }
  std::string_view DecorationCss() const { return Underline ? "Underline" : "None"; }

  std::string Encode() const;
  // Takes the fields of a complete raw record; false (and no change) when short.
  bool Decode(std::string_view raw);

  friend bool operator==(const CHtmlFont&, const CHtmlFont&) = default;

  std::string Face;
  std::string Size;
  uint32_t Colour = 0;
  uint32_t VisitedColour = 0;
  uint32_t ActiveColour = 0;
  uint32_t HoverColour = 0;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
};

}  // namespace glx
