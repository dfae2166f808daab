#include "platform/AsciiCase.h"

#include <gtest/gtest.h>

namespace glx {
namespace {

TEST(AsciiCase, OnlyAToZHaveAnotherCase) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"Photo.JPG", "photo.jpg", true},
      {"", "", true},
      {"abc", "abcd", false},
      {"[", "{", false},            // 0x20 apart, but no letters
      {"@", "`", false},
      {"\xC3\x84", "\xC3\xA4", false},  // Ä and ä: bytes beyond A to Z keep their case
  };
  for (const auto& c : cases) EXPECT_EQ(EqualIgnoringAtoZ(c.a, c.b), c.equal) << c.a << " / " << c.b;
  EXPECT_EQ(LowerAtoZ("AZaz@[`{\xC3\x84"), "azaz@[`{\xC3\x84");
  EXPECT_EQ(LowerAtoZ('Q'), 'q');
}

}  // namespace
}  // namespace glx
