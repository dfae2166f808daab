/*
 * Checks the helpers that make text safe for a page and name its files: EscapeScriptText for
 * single-quoted script strings, EscapeHtml for markup, EncodeUrlPath, EncodeUrl and
 * EncodeQueryValue for links, and LowerBelowFolder, GeneratedPath and GeneratedLink for
 * lower-casing written names. Each test runs a table of inputs through a function and compares the
 * whole result, streaming the input on failure so the failing row is named.
 */
#include "generator/pages/HtmlEscape.h"

#include <gtest/gtest.h>

#include "generator/pages/GeneratedPaths.h"
#include "model/project/Project.h"
#include "model/system/files/PathText.h"

namespace glx {
namespace {

TEST(HtmlEscape, ScriptStrings) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"gip~ordinary_name-1.jpg", "gip~ordinary_name-1.jpg"},
      {"It's", "It\\'s"},
      {"one\r\ntwo\nthree\r", "one\\ntwo\\nthree"},
      {"trailing\\", "trailing\\\\"},
      {"<B>bold</B>", "\\x3CB>bold\\x3C/B>"},
      {"</script><script>", "\\x3C/script>\\x3Cscript>"},
      {"<!--<script>", "\\x3C!--\\x3Cscript>"},
      {"a < b / c <", "a \\x3C b / c \\x3C"},
      {"line\xE2\x80\xA8para\xE2\x80\xA9" "end", "line\\u2028para\\u2029end"},
      {"\xE2\x80\xA7 \xE2\x80", "\xE2\x80\xA7 \xE2\x80"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    // EscapeScriptText edits its argument in place, so the case text is copied first.
    EscapeScriptText(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

// Only the double quote, ampersand and angle brackets change; the apostrophe stays, and text that
// already holds an entity is escaped again.
TEST(HtmlEscape, MarkupReplacesTheFourCharactersOnly) {
  EXPECT_EQ(EscapeHtml("a\"b&c<d>e'f"), "a&quot;b&amp;c&lt;d&gt;e'f");
  EXPECT_EQ(EscapeHtml("&amp;"), "&amp;amp;");
  EXPECT_EQ(EscapeHtml("plain-name_1.htm"), "plain-name_1.htm");
}

// Both encoders keep '/', '~', '_', '-' and '.' and percent-encode spaces, '#', quotes and angle
// brackets byte by byte. EncodeUrlPath also encodes '\\', '%', ':', '?' and '&', while EncodeUrl
// turns '\\' into '/' and keeps '%' and an address's scheme and query.
TEST(HtmlEscape, LinkPaths) {
  const struct {
    const char* in;
    const char* path;
    const char* url;
  } cases[] = {
      {"gip~name_1-a.jpg", "gip~name_1-a.jpg", "gip~name_1-a.jpg"},
      {"My Photo.jpg", "My%20Photo.jpg", "My%20Photo.jpg"},
      {"#1.jpg", "%231.jpg", "%231.jpg"},
      {"it's.jpg", "it%27s.jpg", "it%27s.jpg"},
      {"\xC3\xA9t\xC3\xA9.jpg", "%C3%A9t%C3%A9.jpg", "%C3%A9t%C3%A9.jpg"},
      {"../g~hit_count/_g~counter.pl", "../g~hit_count/_g~counter.pl", "../g~hit_count/_g~counter.pl"},
      {"back\\slash.jpg", "back%5Cslash.jpg", "back/slash.jpg"},
      {"100%.jpg", "100%25.jpg", "100%.jpg"},
      {"a\"<b>.jpg", "a%22%3Cb%3E.jpg", "a%22%3Cb%3E.jpg"},
      {"http://host/a?x=1&y=2", "http%3A//host/a%3Fx=1%26y=2", "http://host/a?x=1&y=2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeUrlPath(c.in), c.path) << c.in;
    EXPECT_EQ(EncodeUrl(c.in), c.url) << c.in;
  }
  // A query value also has '&', '=' and ';' encoded, so it cannot split into further parameters.
  EXPECT_EQ(EncodeQueryValue("g~hits.txt"), "g~hits.txt");
  EXPECT_EQ(EncodeQueryValue("a&b=c;d"), "a%26b%3Dc%3Bd");
}

// Only the part after the folder is lowered, whether or not the folder ends in '/'. A sibling such
// as Exhibit2 is not below it, and multi-byte letters keep their bytes while ASCII letters are
// lowered.
TEST(GeneratedPaths, LowerCaseOnlyBelowTheExhibitFolderAndOnlyAToZ) {
  const struct {
    const char* path;
    const char* folder;
    const char* lowered;
  } cases[] = {
      {"/Home/Exhibit/Sub/PAGE.HTM", "/Home/Exhibit", "/Home/Exhibit/sub/page.htm"},
      {"/Home/Exhibit/Sub/PAGE.HTM", "/Home/Exhibit/", "/Home/Exhibit/sub/page.htm"},
      {"/Home/Exhibit2/A.HTM", "/Home/Exhibit", "/Home/Exhibit2/A.HTM"},
      {"/Other/A.HTM", "/Home/Exhibit", "/Other/A.HTM"},
      {"/Home/Exhibit/\xC3\x89T\xC3\x89.HTM", "/Home/Exhibit", "/Home/Exhibit/\xC3\x89t\xC3\x89.htm"},
  };
  for (const auto& c : cases) EXPECT_EQ(LowerBelowFolder(c.path, c.folder), c.lowered) << c.path;

  // With ForceLowerCase off, both calls return their input unchanged. With it on, GeneratedPath
  // lowers below the exhibit folder and GeneratedLink lowers the whole relative link.
  CProject project;
  project.ExhibitFolder = "/Home/Exhibit";
  project.ForceLowerCase = false;
  EXPECT_EQ(GeneratedPath(project, "/Home/Exhibit/Sub/X.HTM"), "/Home/Exhibit/Sub/X.HTM");
  EXPECT_EQ(GeneratedLink(project, "GIP~A.JPG"), "GIP~A.JPG");
  project.ForceLowerCase = true;
  EXPECT_EQ(GeneratedPath(project, "/Home/Exhibit/Sub/X.HTM"), "/Home/Exhibit/sub/x.htm");
  EXPECT_EQ(GeneratedLink(project, "GIP~A.JPG"), "gip~a.jpg");
}

}  // namespace
}  // namespace glx
