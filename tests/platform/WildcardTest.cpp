/*
 * Checks MatchesWildcard against the system search's rules: "*.*" also takes names without a dot
 * or starting with one, a star may match nothing, and only ASCII A to Z fold case, so É and é
 * differ.
 */
#include "platform/Wildcard.h"

#include <gtest/gtest.h>

namespace glx {
namespace {

TEST(Wildcard, MatchesNamesAsTheSystemSearchDoes) {
  struct Case {
    std::string_view pattern;
    std::string_view name;
    bool matches;
  };
  const Case cases[] = {
      {"*.*", "photo.jpg", true},
      {"*.*", "README", true},
      {"*.*", ".hidden", true},
      {"*.*", "a.b.c", true},
      {"*", "anything at all", true},
      {"gip~*.htm?", "gip~image.htm", true},
      {"gip~*.htm?", "gip~image.html", true},
      {"gip~*.htm?", "gip~image.htmlx", false},
      {"gip~*.htm?", "gip~image.ht", false},
      {"gip~*.htm?", "gnv~image.htm", false},
      {"gbg~*.*", "gbg~sky.gif", true},
      {"gbg~*.*", "gbg~sky", true},
      {"gbg~*.*", "GBG~Sky.GIF", true},
      {"gbg~*.*", "xgbg~sky.gif", false},
      {"gtn~*.jpg", "gtn~a.jpg.bak", false},
      {"gtn~*.jpg", "gtn~.jpg", true},
      {"gss~styles.css", "GSS~STYLES.CSS", true},
      {"gss~styles.css", "gss~styles.cs", false},
      {"Discstart.exe", "discstart.exe", true},
      {"a?c", "abc", true},
      {"a?c", "ac", false},
      {"ab??", "ab", true},
      {"ab??", "abcde", false},
      {"*a*b*c", "xaybzc", true},
      {"*a*b*c", "xaybzcd", false},
      {"*ab", "aab", true},
      {"", "", true},
      {"", "a", false},
      {"\xC3\x89t\xC3\xA9.jpg", "\xC3\xA9t\xC3\xA9.jpg", false},  // only A to Z fold
      {"\xC3\xA9t\xC3\xA9.jpg", "\xC3\xA9t\xC3\xA9.JPG", true},
  };
  for (const Case& c : cases) {
    // The name comes first and the pattern second, the reverse of the Case fields' order.
    EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.pattern << " vs " << c.name;
  }
}

}  // namespace
}  // namespace glx
