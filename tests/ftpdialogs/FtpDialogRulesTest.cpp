// The plain rules under the FTP library's small dialogs: the profile's time
// offset and passwords, the permission code and its boxes, the saved log
// and the options dialog's date formats.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ftp/listing/DateTimeValue.h"
#include "ftpdialogs/dialogs/FtpOptionsDialog.h"
#include "ftpdialogs/dialogs/PermissionCode.h"
#include "ftpdialogs/dialogs/ProfileEditor.h"
#include "ftpdialogs/dialogs/SessionLogFile.h"
#include "ftpdialogs/window/ListDateText.h"
#include "support/FileBytes.h"
#include "support/ScopedFileSizeLimit.h"

namespace glx::ftp {
namespace {

TEST(ProfileEditor, TimeOffsetFromHoursAndMinutes) {
  struct Case {
    const char* hours;
    const char* minutes;
    std::optional<int> offset;
  };
  // The sign of the hours carries to the minutes, so "-3" with "30" gives -210, and even "-0" with
  // "30" gives -30. Hours above 23 and minutes above 59 are held at those limits, empty parts
  // count as 0, and text that is not a number yields no offset.
  const Case cases[] = {
      {"-3", "30", -210}, {"99", "0", 23 * 60}, {"1", "75", 60 + 59}, {"", "", 0},
      {"2", "", 120},     {"-0", "30", -30},    {"0", "30", 30},      {"-", "5", std::nullopt},
      {"x", "0", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProfileEditor::OffsetMinutes(c.hours, c.minutes), c.offset) << c.hours << ' ' << c.minutes;
}

TEST(ProfileEditor, OffsetShowsAsItIsStoredAgain) {
  for (int offset : {-210, -30, 0, 30, 90, 23 * 60 + 59, -23 * 60}) {
    std::string hours, minutes;
    ProfileEditor::OffsetTexts(offset, hours, minutes);
    // Whatever OffsetTexts writes must read back to the same minutes, including negative offsets
    // under an hour.
    EXPECT_EQ(ProfileEditor::OffsetMinutes(hours, minutes), offset) << hours << ':' << minutes;
  }
  std::string hours, minutes;
  ProfileEditor::OffsetTexts(-210, hours, minutes);
  // The sign stays on the hours, and the minutes are written without one.
  EXPECT_EQ(hours + " " + minutes, "-3 30");
}

TEST(ProfileEditor, StoresControlsWithDefaultsAndKeepsIdleOnBadNumbers) {
  ProfileEditor editor;
  editor.Profile().MaxIdleTime = 40;
  ProfileControls c;
  c.Port = "";
  c.OffsetHours = "-";
  c.MaxIdleTime = "-";
  c.RememberPassword = false;
  c.Password = "secret";
  // An empty port becomes "21", an unreadable offset is stored as 0, and the unreadable idle time
  // leaves the earlier 40 in place. With RememberPassword off, the typed password is not kept.
  editor.Store(c, true);
  const TProfile& p = editor.Profile();
  EXPECT_EQ(p.Port, "21");
  EXPECT_EQ(p.TimeOffsetMinutes, 0);
  EXPECT_EQ(p.MaxIdleTime, 40);
  EXPECT_TRUE(p.Selected);
  EXPECT_EQ(p.Password, "");
}

TEST(ProfileEditor, AnonymousSwitchKeepsEachModesPassword) {
  ProfileEditor editor;
  TProfile& p = editor.Profile();
  p.UserId = "joe";
  p.Password = "old";
  p.AnonymousPassword = "joe@example.org";
  p.RememberPassword = true;
  ProfileControls shown = editor.Show();
  EXPECT_EQ(shown.UserId, "joe");
  EXPECT_EQ(shown.Password, "old");

  // Typed a new password, then turned anonymous on.
  shown.Password = "typed";
  shown.Anonymous = true;
  // Turning anonymous on saves the typed password into the profile before showing the anonymous
  // user and its own password.
  shown = editor.ToggleAnonymous(shown);
  EXPECT_EQ(p.Password, "typed");
  EXPECT_EQ(shown.UserId, "anonymous");
  EXPECT_EQ(shown.Password, "joe@example.org");

  shown.Password = "me@example.org";
  shown.Anonymous = false;
  // Turning it off again saves the edited anonymous password and brings back the user's name and
  // the typed password.
  shown = editor.ToggleAnonymous(shown);
  EXPECT_EQ(p.AnonymousPassword, "me@example.org");
  EXPECT_EQ(shown.UserId, "joe");
  EXPECT_EQ(shown.Password, "typed");

  // Loading shows the mode's password without moving either.
  p.Anonymous = true;
  EXPECT_EQ(editor.Show().Password, "me@example.org");
  EXPECT_EQ(p.Password, "typed");
  // With RememberPassword off, Show offers an empty password field even though the profile still
  // holds one.
  p.RememberPassword = false;
  EXPECT_EQ(editor.Show().Password, "");
}

TEST(PermissionCode, CodeAndBoxesFollowEachOther) {
  // Owner, group, other; read, write, execute.
  struct Case {
    const char* code;
    std::array<bool, 9> ticked;
  };
  const Case cases[] = {
      {"644", {1, 1, 0, 1, 0, 0, 1, 0, 0}},
      {"755", {1, 1, 1, 1, 0, 1, 1, 0, 1}},
      {"44", {0, 0, 0, 1, 0, 0, 1, 0, 0}},
      {"7", {0, 0, 0, 0, 0, 0, 1, 1, 1}},
  };
  // Codes shorter than three digits are read from the right: "44" sets only group and other, and
  // "7" only other.
  for (const Case& c : cases) {
    PermissionCode code;
    EXPECT_TRUE(code.Set(c.code));
    for (size_t i = 0; i < 9; ++i)
      EXPECT_EQ(code.Ticked(PermissionCode::kTags[i]), c.ticked[i]) << c.code << " box " << i;
  }
  PermissionCode code;
  // Surrounding spaces are ignored, so this reads as 644.
  code.Set(" 644 ");
  code.Toggle(33, true);  // owner execute
  EXPECT_EQ(code.Text(), "744");
  code.Toggle(20, false);  // group read
  EXPECT_EQ(code.Text(), "704");
  // An empty code is refused, yet it still leaves the text at "0".
  EXPECT_FALSE(code.Set(""));
  EXPECT_EQ(code.Text(), "0");
  code.Set("644");
  // An empty edit from the user is ignored, keeping 644.
  code.TakeEdit("");
  EXPECT_EQ(code.Text(), "644");
}

TEST(SessionLogFile, NamesEndInTxt) {
  EXPECT_EQ(SessionLogFile::DefaultPath("/site"), "/site/FTP_Log.txt");
  EXPECT_EQ(SessionLogFile::DefaultPath("/site/"), "/site/FTP_Log.txt");
  // Another extension is replaced, .TXT in capitals is kept, and a dot in a folder name is not
  // taken for an extension.
  const std::pair<const char*, const char*> cases[] = {
      {"log.csv", "log.txt"},
      {"/my.dir/log", "/my.dir/log.txt"},
      {"/a/LOG.TXT", "/a/LOG.TXT"},
      {"/a/log", "/a/log.txt"},
  };
  for (const auto& [name, expected] : cases)
    EXPECT_EQ(SessionLogFile::ForceTextExtension(name), expected);
}

TEST(SessionLogFile, WritesNonEmptyLinesWithCrLf) {
  const std::string path = ::testing::TempDir() + "/session_log_test.txt";
  {
    std::ofstream old(path);
    old << "an older, longer log that is replaced";
  }
  // Empty lines are dropped but a line of one space is kept, and each kept line ends in CR LF.
  // None of the older, longer content may remain past the new end.
  ASSERT_TRUE(SessionLogFile::Write(path, {"Connecting", "", " ", "Connected", ""}));
  EXPECT_EQ(glx::test::ReadFileBytes(path), "Connecting\r\n \r\nConnected\r\n");
  std::filesystem::remove(path);
  // A folder that does not exist makes the write return false.
  EXPECT_FALSE(SessionLogFile::Write("/nonexistent-folder/log.txt", {"x"}));
}

TEST(SessionLogFile, AFailedWriteKeepsTheOldLogAndSaysWhy) {
  const std::string path = ::testing::TempDir() + "/session_log_full.txt";
  const std::string old = "the log saved before";
  std::ofstream(path, std::ios::binary) << old;
  {
    // No file may grow past the old log's size, so the longer new log cannot be written, and errno
    // then names that limit.
    const test::ScopedFileSizeLimit full(old.size());
    EXPECT_FALSE(SessionLogFile::Write(path, {"Connecting to a host with a long name", "Connected"}));
    EXPECT_EQ(errno, EFBIG);
  }
  // The failed write leaves the old log intact, byte for byte.
  EXPECT_EQ(glx::test::ReadFileBytes(path), old);
  std::filesystem::remove(path);
}

TEST(SessionLogFile, ALinkAtTheNameKeepsPointingAtTheLog) {
  const std::string target = ::testing::TempDir() + "/session_log_target.txt";
  const std::string link = ::testing::TempDir() + "/session_log_link.txt";
  std::ofstream(target) << "old";
  std::filesystem::remove(link);
  std::filesystem::create_symlink(target, link);
  ASSERT_TRUE(SessionLogFile::Write(link, {"Connected"}));
  // Writing through the link keeps it a link and puts the new log in the file it points at.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(glx::test::ReadFileBytes(target), "Connected\r\n");
  std::filesystem::remove(link);
  std::filesystem::remove(target);
}

TEST(FtpOptions, TheEightFormatsOfAFixedDate) {
  const double value = *EncodeDateTime(2009, 3, 7, 14, 5, 9);
  const char* expected[] = {
      "03/07/2009  02:05 PM", "03/07/2009  14:05", "07/03/2009  02:05 PM", "07/03/2009  14:05",
      "Mar/07/2009  02:05 PM", "Mar/07/2009  14:05", "07/Mar/2009  02:05 PM", "07/Mar/2009  14:05",
  };
  // The eight formats cover numeric month-first, numeric day-first, month name first and month
  // name second, each with a twelve-hour and a twenty-four-hour clock.
  for (size_t i = 0; i < kDateTimeFormats.size(); ++i)
    EXPECT_EQ(FormatListDate(kDateTimeFormats[i], value), expected[i]) << kDateTimeFormats[i];
}

}  // namespace
}  // namespace glx::ftp
