/*
 * Tests the parsing and matching of filter masks. ParseFilterMasks splits a colon-separated list,
 * trims blanks, drops empty entries, moves the last raw entry to the front and falls back to "*.*"
 * when nothing is left. MatchesFilterMask compares without regard to case and knows *, ?, bracket
 * sets, ranges and "!" negation. A mask that IsValidFilterMask rejects matches no name, and
 * MatchesAnyMask tries each mask of a parsed list.
 */
#include "ftp/listing/FilterMask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glx::ftp {
namespace {

using Masks = std::vector<std::string>;

TEST(FilterMask, ParsesTheLastMaskFirst) {
  EXPECT_EQ(ParseFilterMasks(" *.htm : *.gif "), (Masks{"*.gif", "*.htm"}));
  // Only the last entry moves to the front; the others keep their order, so "a:b:c" gives c, a, b.
  EXPECT_EQ(ParseFilterMasks("a:b:c"), (Masks{"c", "a", "b"}));
  // The last raw entry here is the empty one after the final colon, so nothing moves ahead of "a"
  // and both blanks are dropped.
  EXPECT_EQ(ParseFilterMasks("a: :b:"), (Masks{"a", "b"}));
  EXPECT_EQ(ParseFilterMasks(""), (Masks{"*.*"}));
  EXPECT_EQ(ParseFilterMasks(" : "), (Masks{"*.*"}));
}

// Each case is a name, a mask and whether they should match. "*." matches only names without a
// dot, both sides ignore case, and "é" counts as one character for "?" and inside a set.
TEST(FilterMask, MatchesNames) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  };
  const std::vector<Case> cases = {
      {"index.htm", "*.*", true},     {"README", "*.*", true},         {"README", "*.", true},
      {"a.txt", "*.", false},         {"Index.HTM", "*.htm", true},    {"index.html", "*.htm", false},
      {"index.html", "*.htm?", true}, {"index.htm", "*.htm?", false},  {"a.gif", "?.gif", true},
      {"ab.gif", "?.gif", false},     {"b1.jpg", "[a-c]?.jpg", true},  {"D1.jpg", "[a-c]?.jpg", false},
      {"B1.jpg", "[a-c]?.jpg", true}, {"x.jpg", "[!a-c]*", true},      {"a.jpg", "[!a-c]*", false},
      {"photo_01.jpg", "*_*.jpg", true}, {"aaa", "*a*a*a*", true},     {"aa", "*a*a*a*", false},
      {"é.txt", "?.txt", true},       {"é.txt", "[é].txt", true},      {"", "*", true},
      {"", "?", false},               {"mixed.TXT", "MIXED.txt", true}, {"a.b", "a.b*", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesFilterMask(c.name, c.mask), c.matches) << c.name << " " << c.mask;
}

// An unclosed set, an empty set, a negated empty set and a range without an end are all invalid;
// "[-]" is a valid set holding only '-'.
TEST(FilterMask, InvalidMasksMatchNothing) {
  for (const char* mask : {"[abc", "[]", "[!]", "*.[a-", "[a-]x"}) {
    EXPECT_FALSE(IsValidFilterMask(mask)) << mask;
    EXPECT_FALSE(MatchesFilterMask("abc", mask)) << mask;
  }
  EXPECT_TRUE(IsValidFilterMask("*.htm"));
  EXPECT_TRUE(IsValidFilterMask("[-]"));
  EXPECT_EQ(InvalidFilterMaskText("[abc"), "Invalid filter mask:      \n[abc");
}

TEST(FilterMask, MatchesAnyMaskInOrder) {
  Masks masks = ParseFilterMasks("*.htm:*.gif");
  EXPECT_TRUE(MatchesAnyMask("a.gif", masks));
  EXPECT_TRUE(MatchesAnyMask("a.HTM", masks));
  EXPECT_FALSE(MatchesAnyMask("a.png", masks));
  // The invalid "[bad" matches nothing, but it does not stop "*.png" from matching.
  EXPECT_TRUE(MatchesAnyMask("a.png", ParseFilterMasks("[bad:*.png")));
}

}  // namespace
}  // namespace glx::ftp
