/*
 * Keeps a font's face and size texts within their raw field widths, reads numbers out of the size
 * text for measuring, converts the font to and from its 120-byte record, and writes the face as a
 * CSS font-family value. Decode passes its texts through the same setters that edits use.
 */
#include "model/project/properties/HtmlFont.h"

#include <algorithm>
#include <climits>

#include "platform/Blanks.h"
#include "platform/ByteOrder.h"

namespace glx {
namespace {

// Clamps to the int32 range, so LeadingNumber's cap of INT32_MAX + 1 becomes INT32_MAX for a
// positive number and stays INT32_MIN for a negative one.
int32_t Saturate(long long v) {
  return static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : v));
}

// Reads a decimal number the way a C library's integer parse does: leading
// blanks, an optional sign, then digits; 0 without digits.
int32_t LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = std::min(value * 10 + (text[i] - '0'), static_cast<long long>(INT32_MAX) + 1);
  return Saturate(negative ? -value : value);
}

}  // namespace

void CHtmlFont::Reset() {
  Face = kDefaultFace;
  Size = "10pt";
  Colour = VisitedColour = ActiveColour = HoverColour = 0;
  Bold = Italic = Underline = false;
}

void CHtmlFont::SetFace(std::string_view face) { Face = CutUtf8(face, kFaceField - 1); }

void CHtmlFont::SetSize(std::string_view size) { Size = CutUtf8(size, kSizeField - 1); }

int32_t CHtmlFont::GetPointSize() const {
  std::string digits;
  for (char c : Size)
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') digits += c;
  // Minus signs count wherever they stand; only a leading one makes the
  // number negative, as the class library's integer conversion reads it.
  return LeadingNumber(digits);
}

int32_t CHtmlFont::GetTextHeight() const {
  TextFont font;
  font.Face = Face;
  // Reads Size from its start, unlike GetPointSize, so "12.5pt" gives 12 here.
  font.PointSize = LeadingNumber(Size);
  return CurrentTextMetrics().FontHeight(font);
}

PixelSize CHtmlFont::GetTextExtent(std::string_view text) const {
  return CurrentTextMetrics().TextExtent(ToFont(), text).value_or(PixelSize{});
}

TextFont CHtmlFont::ToFont() const {
  return TextFont{Face, GetPointSize(), Bold, Italic, Underline};
}

std::string CHtmlFont::Encode() const {
  RecordWriter w(kRawSize);
  // 4 reserved zero bytes, then the two fixed-width text fields; the last zero byte fills the
  // record to 120.
  w.Zeros(4).Text(kFaceField, Face).Text(kSizeField, Size);
  w.U32(Colour).U32(VisitedColour).U32(ActiveColour).U32(HoverColour);
  w.U8(Bold).U8(Italic).U8(Underline).Zeros(1);
  return w.Take();
}

bool CHtmlFont::Decode(std::string_view raw) {
  if (raw.size() < kRawSize) return false;
  RecordReader r(raw);
  r.Skip(4);
  // Going through the setter cuts a read face to 63 bytes, the same as an edited one.
  SetFace(r.Text(kFaceField));
  SetSize(r.Text(kSizeField));
  Colour = r.U32();
  VisitedColour = r.U32();
  ActiveColour = r.U32();
  HoverColour = r.U32();
  // Any nonzero byte counts as set; byte 119 is not read.
  Bold = r.U8() != 0;
  Italic = r.U8() != 0;
  Underline = r.U8() != 0;
  return true;
}

namespace {

bool IsIdentifierStart(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}
bool IsIdentifierChar(unsigned char c) {
  return IsIdentifierStart(c) || (c >= '0' && c <= '9') || c == '-';
}

// True when the face is blank-separated CSS identifiers, which a style
// sheet may name without quotes.
bool IsPlainFamily(std::string_view face) {
  bool word_start = true;
  for (unsigned char c : face) {
    if (c == ' ') {
      if (word_start) return false;  // doubled or leading blank
      word_start = true;
      continue;
    }
    if (word_start ? !IsIdentifierStart(c) : !IsIdentifierChar(c)) return false;
    word_start = false;
  }
  // "Times New Roman" is plain; "Arial " ends on a blank and "3D Text" starts with a digit, so
  // both get quoted.
  return !face.empty() && !word_start;
}

}  // namespace

std::string CHtmlFont::FamilyCss() const {
  // Trimming first lets kDefaultFace, which has a leading blank, match "(Default Font)".
  const std::string_view face = TrimSpaces(Face);
  if (face.empty() || face == "(Default Font)") return "inherit";
  if (IsPlainFamily(face)) return std::string(face);
  std::string quoted = "\"";
  for (char c : face) {
    // Quotes and backslashes get a backslash in front and line breaks are dropped, so a face My
    // "Font" becomes "My \"Font\"".
    if (c == '"' || c == '\\') quoted += '\\';
    if (c == '\n' || c == '\r') continue;
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace glx
