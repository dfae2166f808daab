/*
 * Checks how FtpItemData reads permission text into octal digits, its two constructors, the
 * folders-first caption ordering and FormatThousands' digit grouping, mostly through tables of
 * inputs and expected results.
 */
#include "ftp/listing/FtpItemData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ftp/listing/ThousandsText.h"

namespace glx::ftp {
namespace {

TEST(FtpItemData, ReadsPermissionTexts) {
  // A ten-character mode drops its type letter and reads three triads of r, w and x in either
  // case. So "-rwsr-xr-t" gives 6, 5, 4, since s and t add no execute bit, and a zero owner digit
  // is dropped, so "----r--r--" gives "44". Three digits or two or three letters are kept,
  // lower-cased.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"drwxr-xr-x", "755"}, {"-rw-r--r--", "644"}, {"----r--r--", "44"}, {"----------", "0"},
      {"-RWXRWXRWX", "777"}, {"-rwsr-xr-t", "654"}, {"755", "755"},      {"rwx", "rwx"},
      {"RW", "rw"},
  };
  for (const auto& [text, digits] : cases) {
    // The arguments are the folder flag, size, permission text and modified value; only the text
    // matters here.
    FtpItemData item(false, 0, text, 0);
    EXPECT_EQ(item.GetPermissions(), digits) << text;
  }
  // Other lengths keep what was there.
  FtpItemData item(FtpItemKind::File);
  EXPECT_EQ(item.GetPermissions(), "");
  item.SetPermissions("644");
  // Nine or eleven characters, empty text and four digits are all refused, so the "644" set before
  // survives each call.
  for (const char* text : {"rwxr-xr-x", "", "7555", "drwxr-xr-x+"}) {
    item.SetPermissions(text);
    EXPECT_EQ(item.GetPermissions(), "644") << text;
  }
}

TEST(FtpItemData, ConstructsFoldersAndFiles) {
  // 3221225472 is three times 2^30, above the 32-bit signed range, so the size must be held at
  // full width.
  FtpItemData folder(true, 3221225472, "drwxr-xr-x", 38718.5);
  EXPECT_EQ(folder.Kind, FtpItemKind::Folder);
  EXPECT_EQ(folder.Size, 3221225472);
  EXPECT_EQ(folder.Modified, 38718.5);
  // The kind-only constructor leaves size and modified at zero.
  FtpItemData drive(FtpItemKind::CdRomDrive);
  EXPECT_EQ(drive.Size, 0);
  EXPECT_EQ(drive.Modified, 0);
  // A false folder flag makes a plain file.
  EXPECT_EQ(FtpItemData(false, 1, "", 0).Kind, FtpItemKind::File);
}

TEST(FtpItemData, SortsFoldersFirstThenCaptionsIgnoringCase) {
  FtpItemData folder(FtpItemKind::Folder), file(FtpItemKind::File), link(FtpItemKind::RemoteLink);
  // Kind decides before the caption: a folder sorts first even against an earlier caption, and a
  // remote link ranks with files, so only captions separate those two.
  EXPECT_LT(CompareFoldersFirst(folder, "zeta", file, "alpha"), 0);
  EXPECT_GT(CompareFoldersFirst(link, "alpha", folder, "zeta"), 0);
  EXPECT_EQ(CompareFoldersFirst(file, "Alpha", link, "alpha"), 0);
  EXPECT_LT(CompareFoldersFirst(file, "alpha", file, "Beta"), 0);
  EXPECT_GT(CompareFoldersFirst(folder, "b", folder, "A"), 0);
  // A name sorts before the longer names it starts; bytes past ASCII sort
  // after every letter, and only A to Z fold.
  EXPECT_LT(CompareFoldersFirst(file, "Photo", file, "photo_1"), 0);
  EXPECT_GT(CompareFoldersFirst(file, "photo_10", file, "PHOTO"), 0);
  EXPECT_GT(CompareFoldersFirst(file, "\xc3\xa9t\xc3\xa9", file, "zeta"), 0);
  // Upper case folds before comparing: "_" sorts before "A" as before "a".
  EXPECT_LT(CompareFoldersFirst(file, "_", file, "a"), 0);
  // Without folding, 'A' (0x41) would sort before '_' (0x5F); folded to 'a' (0x61), it sorts
  // after.
  EXPECT_LT(CompareFoldersFirst(file, "_", file, "A"), 0);
}

TEST(FormatThousands, GroupsDigitsBeforeThePoint) {
  // Spaces around the number are dropped, and only the part before the point is grouped; text with
  // two points comes back unchanged.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1234567", "1,234,567"}, {"1234.5", "1,234.5"}, {"123", "123"},         {"1000", "1,000"},
      {" 3221225472 ", "3,221,225,472"}, {"", ""}, {"12345.6789", "12,345.6789"}, {"1.2.3456", "1.2.3456"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(FormatThousands(number), text) << number;
}

}  // namespace
}  // namespace glx::ftp
