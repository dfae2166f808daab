#include "platform/LetterCase.h"

#include <gtest/gtest.h>

namespace glx {
namespace {

TEST(LetterCase, LatinGreekAndCyrillicLettersHaveAnotherCase) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"Photo.JPG", "photo.jpg", true},
      {"Été.jpg", "été.jpg", true},
      {"ΑΒΓ.jpg", "αβγ.jpg", true},
      {"Жук", "жук", true},
      {"ЁЖИК", "ёжик", true},          // the block before А
      {"ŁÓDŹ", "łódź", true},          // Latin Extended-A pairs of both parities
      {"ŸÞ", "ÿþ", true},
      {"ΆΈΏ", "άέώ", true},            // accented Greek capitals
      {"ΟΔΟΣ", "οδος", true},          // final sigma
      {"ΟΔΟΣ", "οδοσ", true},
      {"", "", true},
      {"Été.jpg", "Ete.jpg", false},    // an accent is more than case
      {"Жук", "Жуки", false},
      {"×", "÷", false},               // 0x20 apart, but no letters
      {"[", "{", false},
      {"Straße", "STRASSE", false},     // a fold of one letter into two
      {"İ", "i", false},               // Turkic i folds by locale
      {"\xC3\x89", "\xC3", false},      // É against a cut sequence
      {"\xC3\x28", "\xC3\x28", true},   // the same invalid bytes
      {"\xC3", "\xE3", false},          // invalid bytes compare exactly
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EqualIgnoringLetterCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(EqualIgnoringLetterCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
  }
}

}  // namespace
}  // namespace glx
