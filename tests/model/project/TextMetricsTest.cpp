/*
 * Tests text measurement: FixedTextMetrics gives sizes by a fixed formula, MeasuredCharacters
 * splits UTF-8 into the characters that are measured, ScopedTextMetrics swaps the current metrics
 * for a scope, and FreeTypeTextMetrics measures with FreeType fonts.
 */
#include <gtest/gtest.h>

#include "model/project/text/FreeTypeTextMetrics.h"
#include "model/project/text/TextMetrics.h"

namespace glx {
namespace {

// Builds a font with only face, size and bold set.
TextFont Font(const char* face, int32_t points, bool bold = false) {
  TextFont font;
  font.Face = face;
  font.PointSize = points;
  font.Bold = bold;
  return font;
}

TEST(TextMetrics, FixedMetricsAreAFormula) {
  const FixedTextMetrics fixed;
  // Width counts characters, not bytes: 7 pixels each at 10 points, 8 when bold or at 12 points. A
  // negative size measures like its positive, and size 0 gives no width and a height of 3.
  const struct {
    int32_t points;
    bool bold;
    std::string_view text;
    PixelSize extent;
  } cases[] = {
      {10, false, "Hello", {35, 16}},        // em 13: 7 pixels a character
      {10, true, "Hello", {40, 16}},
      {12, false, "\xC3\xA9t\xC3\xA9", {24, 19}},  // three characters, five bytes
      {-12, false, "ab", {16, 19}},
      {0, false, "ab", {0, 3}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fixed.TextExtent(Font("any", c.points, c.bold), c.text), c.extent) << c.text;
    // FontHeight agrees with the extent's height in every case.
    EXPECT_EQ(fixed.FontHeight(Font("any", c.points, c.bold)), c.extent.Height);
  }
}

TEST(TextMetrics, CharactersOfInvalidUtf8CountByteByByte) {
  // A byte that starts no valid sequence counts as one character of its own value.
  EXPECT_EQ(MeasuredCharacters("a\xE9z"), (std::u32string{U'a', 0xE9, U'z'}));
  EXPECT_EQ(MeasuredCharacters("\xE2\x82\xAC"), std::u32string{0x20AC});
  // A sequence cut short counts byte by byte.
  EXPECT_EQ(MeasuredCharacters("\xE2\x82"), (std::u32string{0xE2, 0x82}));
}

TEST(TextMetrics, ScopedMetricsAreRestored) {
  const FixedTextMetrics fixed;
  const ITextMetrics* before = &CurrentTextMetrics();
  {
    // The scope puts fixed in place and puts back the earlier metrics when it ends.
    ScopedTextMetrics scope(fixed);
    EXPECT_EQ(&CurrentTextMetrics(), &fixed);
  }
  EXPECT_EQ(&CurrentTextMetrics(), before);
}

TEST(FreeTypeTextMetrics, MeasuresTheMetricCompatibleFonts) {
  const FreeTypeTextMetrics metrics;
  // Courier New advances 1229/2048 em: 7.8 pixels at 13 pixels per em,
  // hinted to 8, whatever the character.
  const auto mono = metrics.TextExtent(Font("Courier New", 10), "iiWW");
  ASSERT_TRUE(mono.has_value());
  // Four characters at 8 pixels each.
  EXPECT_EQ(mono->Width, 32);
  const int32_t arialHeight = metrics.FontHeight(Font("Arial", 10));
  // Arial's height is checked within a range, not exactly.
  EXPECT_GE(arialHeight, 14);
  EXPECT_LE(arialHeight, 17);
  // The lower-case face name gives the same height as Arial.
  EXPECT_EQ(metrics.TextExtent(Font("arial", 10), "Wide")->Height, arialHeight);
  // Proportional faces: "i" is narrower than "W"; bold is wider.
  EXPECT_LT(metrics.TextExtent(Font("Arial", 10), "iiii")->Width,
            metrics.TextExtent(Font("Arial", 10), "WWWW")->Width);
  EXPECT_GT(metrics.TextExtent(Font("Times New Roman", 24, true), "Exhibit")->Width,
            metrics.TextExtent(Font("Times New Roman", 24), "Exhibit")->Width);
}

TEST(FreeTypeTextMetrics, UnknownFacesFallBackAndSizeZeroMakesNoFont) {
  const FreeTypeTextMetrics metrics;
  EXPECT_GT(metrics.FontHeight(Font(" (Default Font)", 10)), 0);
  EXPECT_GT(metrics.TextExtent(Font("no such face", 10), "abc")->Width, 0);
  // Size 0 gives height 0 and no extent at all.
  EXPECT_EQ(metrics.FontHeight(Font("Arial", 0)), 0);
  EXPECT_FALSE(metrics.TextExtent(Font("Arial", 0), "abc").has_value());
}

}  // namespace
}  // namespace glx
