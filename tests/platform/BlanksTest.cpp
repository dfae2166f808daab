/*
 * TrimSpaces strips only spaces from both ends, while TrimBlanks also strips tabs, carriage
 * returns and line feeds. Bytes above ASCII, such as those of a no-break space, count as text for
 * both.
 */
#include "platform/Blanks.h"

#include <gtest/gtest.h>

namespace glx {
namespace {

TEST(Blanks, SpacesOnlyOrEveryControlCharacter) {
  const struct {
    const char* text;
    const char* spaces;
    const char* blanks;
  } cases[] = {
      {"  a b  ", "a b", "a b"},
      {" \ta\r\n ", "\ta\r\n", "a"},
      {"   ", "", ""},
      {"", "", ""},
      {"\xC2\xA0x", "\xC2\xA0x", "\xC2\xA0x"},  // a no-break space is text
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrimSpaces(c.text), c.spaces) << '"' << c.text << '"';
    EXPECT_EQ(TrimBlanks(c.text), c.blanks) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace glx
