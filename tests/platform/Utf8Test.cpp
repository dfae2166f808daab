/*
 * Checks that DecodeUtf8 returns the byte length of one valid sequence, 1 to 4 bytes, with its
 * code point (E2 82 AC is 3 bytes giving U+20AC), and 0 for stray, cut, overlong, surrogate or
 * above-U+10FFFF bytes.
 */
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace glx {
namespace {

TEST(Utf8, DecodesValidSequencesAndRefusesTheRest) {
  struct Case {
    std::string text;
    std::size_t length;
    char32_t cp;
  };
  const Case cases[] = {
      {"A", 1, U'A'},
      {"\xC3\xA9", 2, U'\u00E9'},
      {"\xE2\x82\xAC", 3, U'\u20AC'},
      {"\xF0\x9F\x93\xB7", 4, U'\U0001F4F7'},
      {"\x80", 0, 0},              // a stray continuation byte
      {"\xC3", 0, 0},              // cut short
      {"\xC3" "A", 0, 0},          // no continuation
      {"\xC0\xAF", 0, 0},          // overlong '/'
      {"\xED\xA0\x80", 0, 0},      // a surrogate
      {"\xF4\x90\x80\x80", 0, 0},  // above U+10FFFF
      {"\xFF", 0, 0},
  };
  for (const Case& c : cases) {
    char32_t cp = 0;
    EXPECT_EQ(DecodeUtf8(c.text, 0, cp), c.length) << c.text;
    // The code point is compared only for a valid sequence; after a refusal its value is not
    // checked.
    if (c.length != 0) {
      EXPECT_EQ(cp, c.cp) << c.text;
    }
  }
}

}  // namespace
}  // namespace glx
