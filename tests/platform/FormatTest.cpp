/*
 * Checks AppendFormat and Format, which fill printf-like placeholders from FormatArg values and
 * append the result to a string. The tests cover flags, widths, precisions, hex, rounding, cutting
 * of UTF-8 text, and the FormatError messages that name each mismatch by placeholder number.
 */
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace glx {
namespace {

struct Case {
  std::string_view format;
  std::vector<FormatArg> args;
  std::string_view expected;
};

TEST(Format, FillsPlaceholdersAsTheTemplatesUseThem) {
  // Arguments hold texts as views, so a std::string must outlive the table.
  const std::string end_text = "end";
  // Hex digits come out upper case. A precision gives a minimum digit count and never cuts a
  // number. %u and %X take -1 as its 32-bit pattern. %.Ns cuts text by bytes but never inside a
  // UTF-8 character, so %.1s of "é..." is empty. The upper-case letters D, S and F are accepted
  // too. %f without a precision gives 2 decimals, and exact ties such as 2.5 and ±0.125 round away
  // from zero.
  const Case cases[] = {
      {"no placeholders", {}, "no placeholders"},
      {"", {}, ""},
      {"100%% wide, 50%%", {}, "100% wide, 50%"},
      {"<span CLASS=\"%s\">", {"GS_EXHIBITHITS"}, "<span CLASS=\"GS_EXHIBITHITS\">"},
      {"%s", {""}, ""},
      {"%d of %d", {3, 12}, "3 of 12"},
      {"%dpx", {-17}, "-17px"},
      {"%d", {INT64_MIN}, "-9223372036854775808"},
      {"%d", {UINT32_MAX}, "4294967295"},
      {"#%0.6x", {0xFF8000}, "#FF8000"},
      {"#%0.6x", {0x0000AB}, "#0000AB"},
      {"#%0.6x", {0}, "#000000"},
      {"%0.6x", {0x1234567}, "1234567"},
      {"%x", {255}, "FF"},
      {"%X", {-1}, "FFFFFFFF"},
      {"%u", {-1}, "4294967295"},
      {"%.2d:%.2d:%.2d", {100, 0, 59}, "100:00:59"},
      {"%.3d", {-5}, "-005"},
      {"%.2u", {7}, "07"},
      {"%3d|%-3d|%5s|%-5s|", {7, 7, "ab", "ab"}, "  7|7  |   ab|ab   |"},
      {"%1d", {1234}, "1234"},
      {"%.3s", {"abcdef"}, "abc"},
      {"%.2s", {"\xC3\xA9t\xC3\xA9"}, "\xC3\xA9"},
      {"%.1s", {"\xC3\xA9t\xC3\xA9"}, ""},
      {"%D %S %F", {1, "a", 1.0}, "1 a 1.00"},
      {"BlendTrans(duration=%.2f)", {2.5}, "BlendTrans(duration=2.50)"},
      {"%.2f", {0.1}, "0.10"},
      {"%f", {3.14159}, "3.14"},
      {"%0.3f meg", {1234567 * 0.000001}, "1.235 meg"},
      {"%0.3f meg", {0.0}, "0.000 meg"},
      {"%.0f", {2.5}, "3"},
      {"%.2f", {0.125}, "0.13"},
      {"%.2f", {-0.125}, "-0.13"},
      {"%.1f", {0.35}, "0.3"},  // 0.35 is just below the half in binary
      {"%.2f", {1e20}, "100000000000000000000.00"},
      {"%8.2f|%-8.2f|", {1.5, 1.5}, "    1.50|1.50    |"},
      {"%s=%d, %s", {"w", 5, end_text}, "w=5, end"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendFormat(out, c.format, c.args);
    EXPECT_EQ(out, c.expected) << c.format;
  }
}

// Format takes std::string_view and uint16_t values directly. AppendFormat keeps the text already
// in out.
TEST(Format, VariadicFormAppendsAndKeepsWhatWasThere) {
  EXPECT_EQ(Format("%s%d", std::string_view("x"), uint16_t{9}), "x9");
  std::string out = "head ";
  const FormatArg args[] = {42};
  AppendFormat(out, "%d", args);
  EXPECT_EQ(out, "head 42");
}

TEST(Format, PrintsLargeNumbersWithEveryDigit) {
  // The C library is a fair oracle here: none of these values is a tie.
  for (double value : {1e20, 1e300, -1.7e308, 123.456}) {
    for (int decimals : {0, 2, 120}) {
      // 800 bytes hold the longest case: the 309 digits of 1.7e308, its sign, and 120 decimals.
      char expected[800];
      std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
      EXPECT_EQ(Format("%." + std::to_string(decimals) + "f", value), expected) << value;
    }
  }
}

// Placeholders are numbered from 1. Unused arguments are reported by count. A lone '%', a dangling
// '.', or a width too large to read counts as incomplete. Unknown letters, or a '%' before a
// space, are not known placeholders.
TEST(Format, RejectsMismatchesWithAMessageNamingTheFault) {
  const Case cases[] = {
      {"%d", {"text"}, "format \"%d\": placeholder 1 \"%d\" needs an integer, not a text"},
      {"%s and %s", {"a", 1}, "format \"%s and %s\": placeholder 2 \"%s\" needs a text, not an integer"},
      {"%.2f", {2}, "format \"%.2f\": placeholder 1 \"%.2f\" needs a real number, not an integer"},
      {"%0.6x", {1.0}, "format \"%0.6x\": placeholder 1 \"%0.6x\" needs an integer, not a real number"},
      {"%d of %d", {3}, "format \"%d of %d\": no argument for placeholder 2 \"%d\""},
      {"Hits: %s", {}, "format \"Hits: %s\": no argument for placeholder 1 \"%s\""},
      {"plain", {1}, "format \"plain\": 1 arguments given, 0 used"},
      {"%s %", {"a"}, "format \"%s %\": \"%\" is not a complete placeholder"},
      {"%-5.", {"a"}, "format \"%-5.\": \"%-5.\" is not a complete placeholder"},
      {"%999999s", {"a"}, "format \"%999999s\": \"%999999\" is not a complete placeholder"},
      {"%e", {1.0}, "format \"%e\": \"%e\" is not a known placeholder"},
      {"%1:s", {"a"}, "format \"%1:s\": \"%1:\" is not a known placeholder"},
      {"50% off", {}, "format \"50% off\": \"% \" is not a known placeholder"},
  };
  for (const Case& c : cases) {
    std::string out;
    try {
      AppendFormat(out, c.format, c.args);
      // Reached only if AppendFormat did not throw.
      ADD_FAILURE() << "no error for " << c.format;
    } catch (const FormatError& e) {
      EXPECT_EQ(std::string_view(e.what()), c.expected);
    }
  }
}

}  // namespace
}  // namespace glx
