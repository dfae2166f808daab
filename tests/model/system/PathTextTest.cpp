/*
 * Tests the path helpers that work on strings alone: trailing slashes and joins, name and
 * extension parts, and replacing an extension. It also covers URL escaping, slash conversion, the
 * root test, the test for a path inside a folder, and ExtractInteger from IntegerText.
 */
#include "model/system/files/PathText.h"

#include <gtest/gtest.h>

#include "model/system/IntegerText.h"
#include "platform/AsciiCase.h"

namespace glx {
namespace {

TEST(PathText, TrailingSlashesAndJoins) {
  EXPECT_EQ(RemoveTrailingBackslash("/a/b/"), "/a/b");
  EXPECT_EQ(RemoveTrailingBackslash("/a/b//"), "/a/b/");  // one slash only
  EXPECT_EQ(RemoveTrailingBackslash("/"), "/");           // the root stays the root
  EXPECT_EQ(RemoveTrailingBackslash(""), "");
  EXPECT_EQ(AddTrailingBackslash(""), "");
  EXPECT_EQ(AddTrailingBackslash("/a"), "/a/");
  EXPECT_EQ(AddTrailingBackslash("/a/"), "/a/");
  // JoinPath inserts a slash only when the folder lacks one.
  EXPECT_EQ(JoinPath("/a", "b.jpg"), "/a/b.jpg");
  EXPECT_EQ(JoinPath("/a/", "b.jpg"), "/a/b.jpg");
}

TEST(PathText, FileNameParts) {
  const struct {
    const char* path;
    const char* name;
  } names[] = {
      {"/a/b/photo.jpg", "photo.jpg"}, {"photo.jpg", "photo.jpg"}, {"/a/trip.2009/", "trip.2009"},
      {"/a/b//", "b"},                 {"/", ""},                  {"", ""},
  };
  // The last component is the name even when trailing slashes follow it, and dots in it are kept,
  // so 'trip.2009/' gives 'trip.2009'.
  for (const auto& c : names) EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;
  EXPECT_EQ(WithoutExtension("photo.tar.gz"), "photo.tar");
  EXPECT_EQ(WithoutExtension("photo"), "photo");
  // The extension starts at the last dot, so '.hidden' leaves nothing before it.
  EXPECT_EQ(WithoutExtension(".hidden"), "");
}

TEST(PathText, ChangeFileExtension) {
  struct Case {
    const char* path;
    const char* extension;
    const char* expected;
  } cases[] = {
      {"/a/photo.jpeg", "jpg", "/a/photo.jpg"},
      {"/a/photo.jpeg", ".jpg", "/a/photo.jpg"},
      {"/a/photo", "htm", "/a/photo.htm"},
      {"/a/photo.tar.gz", "zip", "/a/photo.tar.zip"},
      {"/a/photo.jpg", "", "/a/photo"},
      {"exhibit.htm", "html", "exhibit.html"},
      // A dot in a folder name is not an extension: the file stays in its folder.
      {"/a.b/file", "jpg", "/a.b/file.jpg"},
      {"", "jpg", ""},
  };
  // The leading dot of the new extension is optional, and only the last dot part is replaced, so
  // 'tar.gz' becomes 'tar.zip'. An empty extension strips the old one, and an empty path stays
  // empty.
  for (const Case& c : cases)
    EXPECT_EQ(ChangeFileExtension(c.path, c.extension), c.expected) << c.path << " + " << c.extension;
}

TEST(PathText, UrlsAndSlashes) {
  // Spaces and '#' are escaped and backslashes become slashes, but '%' is left as it is.
  EXPECT_EQ(MakeUrlPath("a b\\c#1\\100%.jpg"), "a%20b/c%231/100%.jpg");
  EXPECT_EQ(ToForwardSlashes("a\\b\\c.jpg"), "a/b/c.jpg");
  EXPECT_EQ(ReplaceChar("a-b-c", '-', '+'), "a+b+c");
  // Only A to Z are lowered; 'Ä' keeps its case.
  EXPECT_EQ(LowerAtoZ("ÄBC.JPG"), "Äbc.jpg");
}

TEST(PathText, BareDriveIsTheRootOnly) {
  EXPECT_TRUE(IsBareDrive("/"));
  EXPECT_FALSE(IsBareDrive(""));
  EXPECT_FALSE(IsBareDrive("/a"));
}

TEST(PathText, IsOutsideFolderComparesWholeComponentsWithCase) {
  struct Case {
    const char* folder;
    const char* path;
    bool outside;
  } cases[] = {
      {"/photos", "/photos", false},
      {"/photos/", "/photos", false},
      {"/photos", "/photos/2024/a.jpg", false},
      {"/photos", "/photos2/a.jpg", true},
      {"/photos", "/Photos/a.jpg", true},
      {"/photos/2024", "/photos", true},
      {"/photos", "/photos.old/a.jpg", true},
      {"/", "/anything/at/all", false},
      {"/photos", "relative/photos", true},
  };
  // A folder contains a path only at whole components and with exact case. '/photos2' and
  // '/Photos' are outside it, and a relative path lies outside any absolute folder.
  for (const Case& c : cases)
    EXPECT_EQ(IsOutsideFolder(c.folder, c.path), c.outside) << c.folder << " vs " << c.path;
}

TEST(IntegerText, ExtractIntegerNeverThrows) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"10pt", 10},       {"abc", 0},         {"", 0},         {"12.5pt", 125},
      {"-7px", -7},       {"--7", 0},         {"-", 0},        {"1-2", 0},
      {"x0042y", 42},     {"2147483647", 2147483647},          {"2147483648", 0},
      {"-2147483648", INT32_MIN},
  };
  // Digits are gathered across other characters, so '12.5pt' gives 125 and 'x0042y' gives 42. A
  // single leading minus is accepted, while a second or later minus gives 0, as does a value
  // outside the int32 range.
  for (const Case& c : cases) EXPECT_EQ(ExtractInteger(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace glx
