/*
 * Checks the three listing parsers, the factory that feeds them a whole listing, and the
 * server-type table against lines whose expected entries are spelled out field by field. The Unix
 * parser gets a clock fixed at noon on 15 June 2026, which lets it work out the year of a
 * time-of-day entry. A parser either returns an entry, returns nothing for a line that is not an
 * entry, or throws FtPFileException, and the factory skips, swaps parser or rethrows depending on
 * which happened. ExpectEntries also checks that each entry keeps its raw line and the type of the
 * parser that read it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ftp/listing/FtpFileFactory.h"
#include "ftp/listing/ServerTypes.h"

namespace glx::ftp {
namespace {

// Expected dates are built with EncodeDateTime, and a date of 0 in a case means the parser made no
// date.
double Date(int y, int mo, int d, int h = 0, int mi = 0) { return EncodeDateTime(y, mo, d, h, mi).value(); }

// Listings are read on 15 June 2026 at noon.
double FixedNow() { return Date(2026, 6, 15, 12, 0); }

// These are the fields an entry is compared on. linkCount defaults to 1, which is what the Windows
// and VMS rows expect.
struct Expected {
  std::string name;
  int64_t size = 0;
  double date = 0;
  bool directory = false;
  bool link = false;
  std::string linkedName;
  int32_t linkCount = 1;
  std::string owner;
  std::string group;
  std::string permissions;
};

// SCOPED_TRACE labels every mismatch below with its listing line, since one test checks many
// lines.
void ExpectEntry(const FTPFile& file, const Expected& e, const std::string& line) {
  SCOPED_TRACE(line);
  EXPECT_EQ(file.name, e.name);
  EXPECT_EQ(file.size, e.size);
  EXPECT_DOUBLE_EQ(file.date, e.date);
  EXPECT_EQ(file.directory, e.directory);
  EXPECT_EQ(file.link, e.link);
  EXPECT_EQ(file.linkedName, e.linkedName);
  EXPECT_EQ(file.linkCount, e.linkCount);
  EXPECT_EQ(file.owner, e.owner);
  EXPECT_EQ(file.group, e.group);
  EXPECT_EQ(file.permissions, e.permissions);
}

// An entry with nothing but a name, size, date and directory flag.
Expected Plain(std::string name, int64_t size, double date, bool directory = false) {
  Expected e;
  e.name = std::move(name);
  e.size = size;
  e.date = date;
  e.directory = directory;
  return e;
}

struct LineCase {
  std::string line;
  Expected expected;
};

// ASSERT stops at the first line the parser skips, because dereferencing an empty result would be
// undefined.
void ExpectEntries(FTPFileParser& parser, const std::vector<LineCase>& cases, FtpSystemType type) {
  for (const LineCase& c : cases) {
    std::optional<FTPFile> file = parser.Parse(c.line);
    ASSERT_TRUE(file) << c.line;
    ExpectEntry(*file, c.expected, c.line);
    EXPECT_EQ(file->raw, c.line);
    EXPECT_EQ(file->type, type);
  }
}

TEST(UnixFileParser, ReadsEveryFormOfEntry) {
  // A link keeps the text after "->" including its leading blank, and a bare "->" leaves that text
  // empty. A line without the link count reads the count as 0, and one without a group leaves the
  // group empty. A trailing "/" is dropped from the name, and only the type letter 'd' makes a
  // directory, so the 'p' fifo is neither a directory nor a link.
  const std::vector<LineCase> cases = {
      {"drwxr-xr-x   2 owner group     4096 Jan 31 10:15 pub",
       {"pub", 4096, Date(2026, 1, 31, 10, 15), true, false, "", 2, "owner", "group", "drwxr-xr-x"}},
      {"-rw-r--r--   1 owner group 3221225472 Feb  3  2005 big.iso",
       {"big.iso", 3221225472, Date(2005, 2, 3), false, false, "", 1, "owner", "group", "-rw-r--r--"}},
      {"lrwxrwxrwx 1 root root 7 Jan 31 2005 lib -> usr/lib",
       {"lib", 7, Date(2005, 1, 31), false, true, " usr/lib", 1, "root", "root", "lrwxrwxrwx"}},
      {"lrwxrwxrwx 1 root root 7 Jan 31 2005 dangling ->",
       {"dangling", 7, Date(2005, 1, 31), false, true, "", 1, "root", "root", "lrwxrwxrwx"}},
      {"drwxr-xr-x root root 4096 Jan 31 10:15 pub",
       {"pub", 4096, Date(2026, 1, 31, 10, 15), true, false, "", 0, "root", "root", "drwxr-xr-x"}},
      {"-rw-r--r-- 1 owner 1234 Jan 31 2005 nogroup.txt",
       {"nogroup.txt", 1234, Date(2005, 1, 31), false, false, "", 1, "owner", "", "-rw-r--r--"}},
      // A time later than now belongs to last year.
      {"-rw-r--r-- 1 o g 1 Dec 31 23:59 late",
       {"late", 1, Date(2025, 12, 31, 23, 59), false, false, "", 1, "o", "g", "-rw-r--r--"}},
      {"-rw-r--r-- 1 o g 1 Jun 15 11:59 earlier.today",
       {"earlier.today", 1, Date(2026, 6, 15, 11, 59), false, false, "", 1, "o", "g", "-rw-r--r--"}},
      // Day 13 reads as a day whatever the system's date order.
      {"-rw-r--r-- 1 o g 1 JAN 13 2005 thirteenth",
       {"thirteenth", 1, Date(2005, 1, 13), false, false, "", 1, "o", "g", "-rw-r--r--"}},
      // A time form that makes no date gives date 0 (2026 has no 29 February).
      {"-rw-r--r-- 1 o g 1 Feb 29 10:15 leap", {"leap", 1, 0, false, false, "", 1, "o", "g", "-rw-r--r--"}},
      {"-rw-r--r-- 1 o g 1 Foo 29 10:15 nomonth", {"nomonth", 1, 0, false, false, "", 1, "o", "g", "-rw-r--r--"}},
      {"-rw-r--r-- 1 o g 10 Mar 1 2005 my  file.txt",
       {"my  file.txt", 10, Date(2005, 3, 1), false, false, "", 1, "o", "g", "-rw-r--r--"}},
      {"drwxr-xr-x 2 o g 10 Mar 1 2005 classified/",
       {"classified", 10, Date(2005, 3, 1), true, false, "", 2, "o", "g", "drwxr-xr-x"}},
      // Names are the server's: kept as listed, never cleaned into local paths.
      {"-rw-r--r-- 1 o g 10 Mar 1 2005 ../evil", {"../evil", 10, Date(2005, 3, 1), false, false, "", 1, "o", "g", "-rw-r--r--"}},
      {"-rw-r--r-- 1 o g 10 Mar 1 2005 a/b", {"a/b", 10, Date(2005, 3, 1), false, false, "", 1, "o", "g", "-rw-r--r--"}},
      // The name starts after the date's fields, even when it repeats them.
      {"-rw-r--r-- 1 Mar 1 10 Mar 1 2005 Mar 1 2005",
       {"Mar 1 2005", 10, Date(2005, 3, 1), false, false, "", 1, "Mar", "1", "-rw-r--r--"}},
      {"prw-r--r-- 1 o g 0 Mar 1 2005 fifo", {"fifo", 0, Date(2005, 3, 1), false, false, "", 1, "o", "g", "prw-r--r--"}},
  };
  // FixedNow decides the year of the time-of-day rows. Dec 31 23:59 falls after noon on 15 June
  // 2026, so it goes to 2025. Jun 15 11:59 falls before it, so it stays in 2026.
  UnixFileParser parser(FixedNow);
  ExpectEntries(parser, cases, FtpSystemType::Unix);
}

// A summary line, an empty line, an upper-case type letter and a Windows row are not entries.
// Parse returns nothing for them rather than throwing, and the factory test below skips the same
// total line.
TEST(UnixFileParser, SkipsLinesThatAreNoEntry) {
  UnixFileParser parser(FixedNow);
  for (const char* line : {"total 12", "", "Drwxr-xr-x 2 o g 1 Jan 1 2005 upper", "02-10-05  10:15AM  10 a.txt"})
    EXPECT_FALSE(parser.Parse(line)) << line;
}

// Unlike the lines above, these look like entries but cannot be read, so Parse throws. The message
// names the field count or the size text, and a 20-digit size past the int64 range fails the same
// way as one with a letter in it.
TEST(UnixFileParser, FailsOnLinesThatDoNotFit) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"drwxr-xr-x 2 o g 4096 Jan 31",
       "Unexpected number of fields in listing 'drwxr-xr-x 2 o g 4096 Jan 31' - expected minimum 8 fields but "
       "found 7 fields"},
      {"-rw-r--r-- 1 o g 12x Jan 31 2005 a", "Failed to parse size: 12x"},
      {"-rw-r--r-- 1 o g 99999999999999999999 Jan 31 2005 a", "Failed to parse size: 99999999999999999999"},
  };
  UnixFileParser parser(FixedNow);
  for (const auto& [line, message] : cases) {
    try {
      parser.Parse(line);
      ADD_FAILURE() << "no failure for " << line;
    } catch (const FtPFileException& e) {
      EXPECT_EQ(e.Message(), message);
    }
  }
  // A year form that makes no date fails the line.
  EXPECT_THROW(parser.Parse("-rw-r--r-- 1 o g 1 Foo 31 2005 a"), FtPFileException);
  EXPECT_THROW(parser.Parse("-rw-r--r-- 1 o g 1 Apr 31 2005 a"), FtPFileException);
}

// The Windows form accepts two- or four-digit years (05 is 2005, 99 is 1999) and twelve- or
// 24-hour times, with 12:05AM read as 00:05. It also takes <DIR> in either case as a directory of
// size 0. A size with a comma becomes 0 and an impossible date becomes 0, yet both lines still
// give an entry.
TEST(WindowsFileParser, ReadsDateSizeAndName) {
  const std::vector<LineCase> cases = {
      // The size's text also occurs in the date: the name still follows the size.
      {"02-10-05  10:15AM  10 a.txt", Plain("a.txt", 10, Date(2005, 2, 10, 10, 15))},
      {"02-10-05  10:15PM       <DIR>          pub", Plain("pub", 0, Date(2005, 2, 10, 22, 15), true)},
      {"12-31-1999  12:05AM  3221225472 with  two blanks.txt",
       Plain("with  two blanks.txt", 3221225472, Date(1999, 12, 31, 0, 5))},
      {"12-31-99  12:05PM  <dir> noon", Plain("noon", 0, Date(1999, 12, 31, 12, 5), true)},
      {"02-10-2005  22:15  1 clock24", Plain("clock24", 1, Date(2005, 2, 10, 22, 15))},
      {"02-10-05  10:15AM  1,234 comma", Plain("comma", 0, Date(2005, 2, 10, 10, 15))},
      {"13-10-05  13:15AM  1 baddate", Plain("baddate", 1, 0)},
      {"02-10-05  10:15AM  10", Plain("", 10, Date(2005, 2, 10, 10, 15))},
      {"02-10-05  10:15AM  10 ../evil", Plain("../evil", 10, Date(2005, 2, 10, 10, 15))},
  };
  WindowsFileParser parser;
  ExpectEntries(parser, cases, FtpSystemType::Windows);
  // Where the Unix parser skips a line that is not an entry, the Windows parser throws.
  EXPECT_THROW(parser.Parse("total 12"), FtPFileException);
}

// Size is the used-block count before the slash times 512: 1/3 gives 512, 7/9 gives 3584, a bare
// 12 gives 6144 and the unreadable x/1 gives 0. The version after the last ';' is cut from the
// name, and so is a .DIR suffix in either case, which also marks a directory. Owner and group come
// from [GROUP,OWNER], while a one-word [JOE] fills both with its brackets kept. Permissions are
// the text between the parentheses minus its last character.
TEST(VMSFileParser, ReadsEntriesInBlocksOf512Bytes) {
  const std::vector<LineCase> cases = {
      {"DATA.DIR;1 1/3 31-JAN-2005 10:15:00 [GROUP,OWNER] (RWED,RWED,RE,)",
       {"DATA", 512, Date(2005, 1, 31, 10, 15), true, false, "", 1, "OWNER", "GROUP", "RWED,RWED,RE"}},
      {"README.TXT;12 7/9 5-FEB-2005 08:01:02.50 [JOE] (RWED,RWED,RE,E)",
       {"README.TXT", 3584, Date(2005, 2, 5, 8, 1), false, false, "", 1, "[JOE]", "[JOE]", "RWED,RWED,RE,"}},
      {"A;B.TXT;3 12 31-JAN-2005 10:15", Plain("A;B.TXT", 6144, Date(2005, 1, 31, 10, 15))},
      {"lower.dir;1 x/1 31-Jan-2005 10:15 () ", Plain("lower", 0, 0, true)},
  };
  VMSFileParser parser;
  ExpectEntries(parser, cases, FtpSystemType::Vms);
  // A heading, the closing total, a row without a date and an empty line give no entry.
  for (const char* line : {"Directory DISK$USER:[JOE]", "Total of 3 files, 8/16 blocks.", "A.TXT;1 1/1", ""})
    EXPECT_FALSE(parser.Parse(line)) << line;
  // A row with a date but no ';' in its name is an error, not a skip.
  try {
    parser.Parse("NOVERSION 1/1 31-JAN-2005 10:15:00");
    ADD_FAILURE();
  } catch (const FtPFileException& e) {
    EXPECT_EQ(e.Message(), "File version number not found in name 'NOVERSION'");
  }
}

std::vector<std::string> Names(const std::vector<FTPFile>& files) {
  std::vector<std::string> names;
  for (const FTPFile& file : files) names.push_back(file.name);
  return names;
}

// The listing starts with a total line that the Unix parser skips, so three entries are expected.
const std::vector<std::string> kUnixListing = {
    "total 12",
    "drwxr-xr-x   2 owner group     4096 Jan 31 10:15 pub",
    "-rw-r--r--   1 owner group 3221225472 Feb  3  2005 big.iso",
    "lrwxrwxrwx   1 root  root         7 Jan 31  2005 lib -> usr/lib",
};

const std::vector<std::string> kWindowsListing = {
    "02-10-05  10:15AM       <DIR>          pub",
    "02-10-05  10:15AM                   10 a.txt",
};

TEST(FTPFileFactory, ReadsEachListingWithItsServerType) {
  FTPFileFactory unix(FtpSystemType::Unix, FixedNow);
  std::vector<FTPFile> files = unix.ParseList(kUnixListing);
  EXPECT_EQ(Names(files), (std::vector<std::string>{"pub", "big.iso", "lib"}));
  EXPECT_EQ(files[1].size, 3221225472);
  EXPECT_EQ(files[2].linkedName, " usr/lib");

  FTPFileFactory windows(FtpSystemType::Windows, FixedNow);
  files = windows.ParseList(kWindowsListing);
  EXPECT_EQ(Names(files), (std::vector<std::string>{"pub", "a.txt"}));
  EXPECT_EQ(files[1].size, 10);

  // Empty input, and lines holding only blanks and tabs, give an empty list instead of an error.
  FTPFileFactory none(FtpSystemType::Unix, FixedNow);
  EXPECT_TRUE(none.ParseList({}).empty());
  EXPECT_TRUE(none.ParseList({"", "  \t"}).empty());
}

// Without its total line, the Unix listing parses under every other chosen type, and each entry is
// typed Unix.
TEST(FTPFileFactory, AUnixListingIsReadAsOneWhateverTheType) {
  for (FtpSystemType type : {FtpSystemType::Windows, FtpSystemType::Vms, FtpSystemType::AutoDetect}) {
    FTPFileFactory factory(type, FixedNow);
    std::vector<FTPFile> files = factory.ParseList(
        std::vector<std::string>(kUnixListing.begin() + 1, kUnixListing.end()));
    EXPECT_EQ(Names(files), (std::vector<std::string>{"pub", "big.iso", "lib"}));
    EXPECT_EQ(files[0].type, FtpSystemType::Unix);
  }
  // Its "total" line does not fit the Windows form, which swaps parsers.
  FTPFileFactory windows(FtpSystemType::Windows, FixedNow);
  EXPECT_EQ(Names(windows.ParseList(kUnixListing)), (std::vector<std::string>{"pub", "big.iso", "lib"}));
}

// The reverse does not hold. The Unix parser skips every Windows row, as shown above, so nothing
// throws, no parser is swapped and the list comes back empty.
TEST(FTPFileFactory, AWindowsListingUnderTheUnixTypeGivesNoEntries) {
  FTPFileFactory factory(FtpSystemType::Unix, FixedNow);
  EXPECT_TRUE(factory.ParseList(kWindowsListing).empty());
}

// The first row has only six fields, so the Unix parser throws. The factory then hands the row to
// the Windows parser, which reads it into an odd but valid entry and keeps reading the next row.
TEST(FTPFileFactory, SwapsOnceThenFails) {
  FTPFileFactory factory(FtpSystemType::Unix, FixedNow);
  // The short UNIX line is read again by the Windows parser, which takes it.
  std::vector<FTPFile> files = factory.ParseList({"drwxr-xr-x 2 o g 4096 pub", "02-10-05  10:15AM  10 a.txt"});
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].type, FtpSystemType::Windows);
  EXPECT_EQ(files[0].name, "g 4096 pub");
  EXPECT_EQ(files[1].name, "a.txt");

  // Here the second row fails under both parsers. That failure reaches the caller with the trimmed
  // line in its message, and the third row is never read.
  FTPFileFactory failing(FtpSystemType::Unix, FixedNow);
  try {
    failing.ParseList({"-rw-r--r-- 1 o g 1 Jan 1 2005 fine", "  -rw x \t", "never read"});
    ADD_FAILURE() << "no failure";
  } catch (const FtPFileException& e) {
    EXPECT_EQ(e.Message(), "Failed to parse line '-rw x' ()");
  }
  FTPFileFactory second(FtpSystemType::Unix, FixedNow);
  EXPECT_THROW(second.ParseList({"-rw-r--r-- 1 o g 1 Jan", "x"}), FtPFileException);
}

// A VMS name alone on a line is joined to the indented line after it: the raw text is the name,
// one blank, then the next line without its leading blanks, and that joined row is parsed as one.
// Heading, blank and total lines are dropped, and the owner JOE is the second word of [GRP,JOE].
TEST(FTPFileFactory, JoinsVmsEntriesSpreadOverLines) {
  const std::vector<std::string> listing = {
      "",
      "Directory DISK$USER:[JOE]",
      "",
      "LONGFILENAME_THAT_WRAPS.TXT;1",
      "                      3/4   31-JAN-2005 10:15:00  [GRP,JOE] (RWED,RWED,RE,)",
      "DATA.DIR;1  1/3  31-JAN-2005 10:15:00  [GRP,JOE] (RWED,RWED,RE,)",
      "",
      "Total of 2 files, 4/7 blocks.",
  };
  FTPFileFactory factory(FtpSystemType::Vms, FixedNow);
  std::vector<FTPFile> files = factory.ParseList(listing);
  ASSERT_EQ(Names(files), (std::vector<std::string>{"LONGFILENAME_THAT_WRAPS.TXT", "DATA"}));
  EXPECT_EQ(files[0].raw,
            "LONGFILENAME_THAT_WRAPS.TXT;1 3/4   31-JAN-2005 10:15:00  [GRP,JOE] (RWED,RWED,RE,)");
  EXPECT_EQ(files[0].size, 3 * 512);
  EXPECT_EQ(files[0].owner, "JOE");
  EXPECT_TRUE(files[1].directory);
}

// The SYST reply changes the parser only when AutoDetect was chosen. Of the replies shown, only
// "215 Windows_NT" gives Windows and only the VMS reply gives Vms. All the rest, including the
// empty reply, give Unix.
TEST(ServerTypes, TheSystReplyPicksTheParserOnlyUnderAutoDetect) {
  struct Case {
    FtpSystemType chosen;
    const char* reply;
    FtpSystemType expected;
  };
  const Case cases[] = {
      {FtpSystemType::AutoDetect, "215 UNIX Type: L8", FtpSystemType::Unix},
      {FtpSystemType::AutoDetect, "215 Windows_NT", FtpSystemType::Windows},
      {FtpSystemType::AutoDetect, "215 VMS system type.", FtpSystemType::Vms},
      {FtpSystemType::AutoDetect, "215 unix emulated by Windows", FtpSystemType::Unix},
      {FtpSystemType::AutoDetect, "215 Windows_NT Type: L8", FtpSystemType::Unix},
      {FtpSystemType::AutoDetect, "215 MACOS Peter's Server", FtpSystemType::Unix},
      {FtpSystemType::AutoDetect, "", FtpSystemType::Unix},
      {FtpSystemType::Windows, "215 UNIX Type: L8", FtpSystemType::Windows},
      {FtpSystemType::Vms, "215 Windows_NT", FtpSystemType::Vms},
      {FtpSystemType::Unix, "215 VMS", FtpSystemType::Unix},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DetectServerType(c.chosen, c.reply), c.expected) << c.reply;
}

// The table has four rows with Auto Detect first, and position and type map to each other both
// ways. An unknown stored number falls back to position 0, and a position past the end falls back
// to AutoDetect.
TEST(ServerTypes, PositionsAndStoredNumbersMapBothWays) {
  ASSERT_EQ(ServerTypes().size(), 4u);
  EXPECT_EQ(ServerTypes()[0].Label, "Auto Detect");
  for (std::size_t i = 0; i < ServerTypes().size(); ++i) {
    EXPECT_EQ(ServerTypeIndex(ServerTypes()[i].Type), i);
    EXPECT_EQ(ServerTypeAt(i), ServerTypes()[i].Type);
  }
  EXPECT_EQ(ServerTypeIndex(static_cast<FtpSystemType>(7)), 0u);
  EXPECT_EQ(ServerTypeAt(ServerTypes().size()), FtpSystemType::AutoDetect);
}

// A size in blocks bounds a whole file from below by one block less; a
// size in bytes is the whole file.
TEST(ServerTypes, TheLeastWholeSizeFollowsTheRowsSizeUnit) {
  // 1954/1956 gives at least 1953 × 512 = 999,936 bytes. 1/3 and 0/0 both give 0 rather than a
  // negative bound. For Unix and Windows entries, the bound is the size itself.
  FTPFileFactory vms(FtpSystemType::Vms, FixedNow);
  const std::vector<FTPFile> listed = vms.ParseList({"BIG.JPG;1  1954/1956  31-JAN-2005 10:15:00",
                                                     "ONE.JPG;1  1/3  31-JAN-2005 10:15:00",
                                                     "EMPTY.TXT;1  0/0  31-JAN-2005 10:15:00"});
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(LeastWholeSize(listed[0]), 1953 * 512);
  EXPECT_EQ(LeastWholeSize(listed[1]), 0);
  EXPECT_EQ(LeastWholeSize(listed[2]), 0);
  for (FtpSystemType type : {FtpSystemType::Unix, FtpSystemType::Windows}) {
    FTPFile exact;
    exact.type = type;
    exact.size = 1000000;
    EXPECT_EQ(LeastWholeSize(exact), 1000000);
  }
}

}  // namespace
}  // namespace glx::ftp
