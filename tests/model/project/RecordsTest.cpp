/*
 * Pins the raw byte layouts of the font, layout, background and text-area records, and the helpers
 * built on them. Each record encodes to exactly kRawSize bytes: little-endian integers, one-byte
 * flags and NUL-padded text fields, with four-byte slots before a font record and before each
 * layout box. Decoding refuses input one byte short, and text setters cut to one byte under the
 * field size without splitting a multi-byte character. The font tests also cover point-size
 * parsing, style-sheet values and measuring through the installed text metrics.
 */
#include <gtest/gtest.h>

#include "GoldenBytes.h"
#include "model/project/properties/Background.h"
#include "model/project/properties/DivData.h"
#include "model/project/properties/HtmlFont.h"
#include "model/project/text/TextAttributes.h"

namespace glx {
namespace {

using test::Field;
using test::Hex;
using test::Zeros;

// The font takes 4 slot bytes + 64 face bytes + 32 size bytes + 16 colour bytes + 4 flag bytes =
// 120, so 119 bytes are refused.
TEST(HtmlFont, RawRecordIsPinned) {
  CHtmlFont font;
  font.SetFace("Arial");
  font.SetSize("12pt");
  font.Colour = 0x00112233;
  font.VisitedColour = 0x44556677;
  font.ActiveColour = 0x8899AABB;
  font.HoverColour = 0xCCDDEEFF;
  font.Bold = true;
  font.Underline = true;
  const std::string expected = Zeros(4) + Field("Arial", 64) + Field("12pt", 32) +
                               Hex("33221100 77665544 BBAA9988 FFEEDDCC 01 00 01 00");
  ASSERT_EQ(font.Encode(), expected);
  ASSERT_EQ(expected.size(), CHtmlFont::kRawSize);

  CHtmlFont back;
  std::string withSlot = expected;
  withSlot[0] = '\x7F';  // the reserved slot is never read
  ASSERT_TRUE(back.Decode(withSlot));
  EXPECT_EQ(back, font);
  EXPECT_FALSE(back.Decode(expected.substr(0, 119)));
}

// Face keeps at most 63 bytes and Size at most 31, so each field always has room for a NUL.
TEST(HtmlFont, DefaultFontAndFieldLimits) {
  CHtmlFont font;
  EXPECT_EQ(font.Face, " (Default Font)");
  EXPECT_EQ(font.Size, "10pt");
  EXPECT_EQ(font.Encode(), Zeros(4) + Field(" (Default Font)", 64) + Field("10pt", 32) + Zeros(20));

  font.SetFace(std::string(70, 'x'));
  EXPECT_EQ(font.Face, std::string(63, 'x'));
  EXPECT_EQ(font.Encode().substr(4, 64), std::string(63, 'x') + '\0');
  // A two-byte character that would straddle the limit is dropped whole.
  font.SetSize(std::string(30, '1') + "\xC3\xA9");
  // 30 digits plus the two-byte character would make 32 bytes, more than the 31 that Size can
  // hold.
  EXPECT_EQ(font.Size, std::string(30, '1'));
  font.SetFace({});
  EXPECT_EQ(font.Face, "");
}

// GetPointSize joins every digit and minus sign in the size and ignores everything else. "12.5pt"
// gives 125, "x1y2" gives 12, and a size with no digits gives 0.
TEST(HtmlFont, PointSizeReadsDigitsAndMinusSigns) {
  const struct {
    const char* size;
    int32_t points;
  } cases[] = {{"10pt", 10}, {"12.5pt", 125}, {"-2pt", -2}, {"large", 0}, {"", 0}, {"x1y2", 12}};
  for (const auto& c : cases) {
    CHtmlFont font;
    font.SetSize(c.size);
    EXPECT_EQ(font.GetPointSize(), c.points) << c.size;
  }
}

// A default or empty face gives inherit. Other faces are trimmed, left bare when plain, and quoted
// with backslash-escaped quotes when they start with a digit or hold a quote, semicolon or brace.
TEST(HtmlFont, FamilyIsValidInAStyleSheet) {
  struct Case {
    std::string face;
    std::string css;
  };
  const Case cases[] = {
      {" (Default Font)", "inherit"},
      {"", "inherit"},
      {"arial", "arial"},
      {"Times New Roman", "Times New Roman"},
      {"  Verdana ", "Verdana"},
      {"8514oem", "\"8514oem\""},
      {"Fran\xC3\xA7" "ais Sans", "Fran\xC3\xA7" "ais Sans"},
      {"My \"Font\"; x", "\"My \\\"Font\\\"; x\""},
      {"a}b", "\"a}b\""},
  };
  for (const Case& c : cases) {
    CHtmlFont font;
    font.Face = c.face;
    EXPECT_EQ(font.FamilyCss(), c.css) << c.face;
  }
}

TEST(HtmlFont, MeasuresThroughTheInstalledMetrics) {
  FixedTextMetrics fixed;
  ScopedTextMetrics scope(fixed);
  CHtmlFont font;
  font.SetSize("12pt");  // 16 pixels per em
  // Under FixedTextMetrics a 12pt font is 19 pixels high and "abc" is 24 pixels wide, or 27 in
  // bold.
  EXPECT_EQ(font.GetTextHeight(), 19);
  EXPECT_EQ(font.GetTextExtent("abc"), (PixelSize{24, 19}));
  font.Bold = true;
  EXPECT_EQ(font.GetTextExtent("abc"), (PixelSize{27, 19}));
  // The height takes the leading number only; a size without one is 0.
  font.SetSize("12.5pt");
  EXPECT_EQ(font.GetTextHeight(), 19);
  font.SetSize("pt12");
  // "pt12" has no leading number, so it measures as size 0.
  EXPECT_EQ(font.GetTextHeight(), 3);
  EXPECT_EQ(font.WeightCss(), "Bold");
  EXPECT_EQ(font.StyleCss(), "Normal");
  EXPECT_EQ(font.DecorationCss(), "None");
}

// Defaults are arial at 12 points with Background 255. A font passes on its face, its joined point
// size (12.5pt gives 125), its colour and its flags.
TEST(HtmlFont, GivesCaptionTextAttributes) {
  const YwTextAttributes defaults;
  EXPECT_EQ(defaults.Face, "arial");
  EXPECT_EQ(defaults.PointSize, 12);
  EXPECT_EQ(defaults.Colour, 0u);
  EXPECT_EQ(defaults.Background, 255);
  EXPECT_FALSE(defaults.Bold || defaults.Italic || defaults.Underline);

  CHtmlFont font;
  font.SetFace("Georgia");
  font.SetSize("12.5pt");
  font.Colour = 0x0000FF;
  font.Italic = true;
  const YwTextAttributes a = TextAttributesOf(font);
  EXPECT_EQ(a.Face, "Georgia");
  EXPECT_EQ(a.PointSize, 125);
  EXPECT_EQ(a.Colour, 0x0000FFu);
  EXPECT_TRUE(a.Italic);
  EXPECT_FALSE(a.Bold);
  EXPECT_EQ(a.Background, 255);
}

TEST(DivData, RawRecordIsPinned) {
  TDivData div;
  div.Posize.Left = 1;
  div.Posize.Top = -1;
  div.Posize.Width = 300;
  div.Posize.Height = -1;
  div.Margin.Left = 2;
  div.Margin.Top = 3;
  div.Margin.Right = 4;
  div.Margin.Bottom = -5;
  div.Margin.Alignment = BlockAlign::Left;
  div.Padding.Right = 6;
  div.Border.Left = 7;
  div.Border.Bottom = 8;
  div.Border.Style = 8;
  div.Border.Colour = 0x00FF8040;
  // Posize holds four 32-bit values. Margin and padding hold 16-bit left, top, right, bottom
  // sides, an alignment byte and three pad bytes, and the border adds a style byte and a colour,
  // making 76 bytes in all.
  const std::string expected = Zeros(4) +                                               // TDivData slot
                               Zeros(4) + Hex("01000000 FFFFFFFF 2C010000 FFFFFFFF") +  // t_posize
                               Zeros(4) + Hex("0200 0300 0400 FBFF 00 000000") +        // Margin
                               Zeros(4) + Hex("0000 0000 0600 0000 01 000000") +        // Padding
                               Zeros(4) + Hex("0700 0000 0000 0800 08 000000 4080FF00");
  ASSERT_EQ(expected.size(), TDivData::kRawSize);
  ASSERT_EQ(div.Encode(), expected);

  TDivData back;
  ASSERT_TRUE(back.Decode(expected));
  EXPECT_EQ(back, div);
  // One byte short of 76 is refused.
  EXPECT_FALSE(back.Decode(expected.substr(0, 75)));
}

// Clear restores the default, whose margin and padding alignment is Centre. It is stored as 1 at
// offset 36 (4 + 20 + 4 + 8) and offset 52 (40 + 4 + 8).
TEST(DivData, ClearedLayoutCentresItsMarginsAndPaddings) {
  TDivData div;
  div.Margin.Alignment = BlockAlign::Right;
  div.Padding.Alignment = BlockAlign::Left;
  div.Border.Style = 3;
  div.Posize.Width = 10;
  div.Clear();
  EXPECT_EQ(div.Margin.Alignment, BlockAlign::Centre);
  EXPECT_EQ(div.Padding.Alignment, BlockAlign::Centre);
  EXPECT_EQ(div, TDivData());
  EXPECT_EQ(div.Encode().substr(36, 1), "\x01");
  EXPECT_EQ(div.Encode().substr(52, 1), "\x01");
}

// Style indices 0 to 8 have CSS names, and any other index gives a single space.
TEST(DivData, BorderStyleNames) {
  const std::string_view names[] = {"none",  "solid",  "double", "groove", "ridge",
                                     "inset", "outset", "dotted", "dashed"};
  for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(GetBorderStyleName(i), names[i]);
  EXPECT_EQ(GetBorderStyleName(9), " ");
  EXPECT_EQ(GetBorderStyleName(-1), " ");
}

// The record holds two colours, then Fixed, ImagePosition and UseContainer bytes, one pad byte and
// a 256-byte path, 268 bytes in all. A default has only UseContainer set.
TEST(Background, RawRecordIsPinned) {
  t_Background bg;
  EXPECT_TRUE(bg.UseContainer);
  bg.Colour = 0x00010203;
  bg.ImageColour = 0x00A0B0C0;
  bg.Fixed = true;
  bg.ImagePosition = BackgroundPlacement::Right;
  bg.UseContainer = false;
  bg.SetImageFile("/pics/tile.gif");
  const std::string expected =
      Hex("03020100 C0B0A000 01 03 00 00") + Field("/pics/tile.gif", 256);
  ASSERT_EQ(expected.size(), t_Background::kRawSize);
  ASSERT_EQ(bg.Encode(), expected);
  t_Background back;
  ASSERT_TRUE(back.Decode(expected));
  EXPECT_EQ(back, bg);
  EXPECT_EQ(t_Background().Encode(), Hex("00000000 00000000 00 00 01 00") + Zeros(256));
}

// The path keeps 255 bytes plus a NUL, and assignment copies all of it. 254 bytes plus a
// three-byte character would make 257, so the character is dropped.
TEST(Background, ImageFileKeeps255Bytes) {
  t_Background bg;
  bg.SetImageFile(std::string(300, 'p'));
  EXPECT_EQ(bg.GetImageFile(), std::string(255, 'p'));
  t_Background copy;
  copy = bg;
  EXPECT_EQ(copy.GetImageFile(), std::string(255, 'p'));
  EXPECT_EQ(copy.Encode().substr(12), std::string(255, 'p') + '\0');
  // A multi-byte character is never cut in half.
  bg.SetImageFile(std::string(254, 'p') + "\xE2\x82\xAC");
  EXPECT_EQ(bg.GetImageFile(), std::string(254, 'p'));
}

// Width and Height are 32-bit values, followed by two flag bytes with AutoHeight second and then
// two pad bytes, 12 bytes in all, so 11 bytes are refused.
TEST(TextArea, RawRecordIsPinned) {
  t_TextArea area;
  area.Width = 250;
  area.Height = -1;
  area.AutoHeight = true;
  const std::string expected = Hex("FA000000 FFFFFFFF 00 01 0000");
  ASSERT_EQ(area.Encode(), expected);
  t_TextArea back;
  ASSERT_TRUE(back.Decode(expected));
  EXPECT_EQ(back, area);
  EXPECT_FALSE(back.Decode(expected.substr(0, 11)));
}

}  // namespace
}  // namespace glx
