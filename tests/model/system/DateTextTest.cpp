/*
 * Checks the picture-string formatters for dates and times, the current-clock text helpers, and
 * the file-timestamp readers. MakeTime builds fixed std::tm values so that each picture's expected
 * text can be written out exactly. Picture letters are case-sensitive, quoted text is copied
 * literally, and letters from the other picture kind pass through unchanged. The file date test
 * stamps a fixture file with known times through utimensat, then reads them back as formatted text
 * and as a time_point.
 */
#include "model/system/DateText.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>

#include "SystemFixture.h"
#include "model/system/files/FileDates.h"

namespace glx {
namespace {

// Sets tm_wday by hand because nothing normalizes the struct, and the day-name letters read the
// weekday from it. tm_year counts from 1900 and tm_mon from 0.
std::tm MakeTime(int year, int month, int day, int hour, int minute, int second, int weekday) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  time.tm_wday = weekday;
  return time;
}

TEST(DateText, DatePictures) {
  std::tm time = MakeTime(2009, 3, 7, 0, 0, 0, 6);  // Saturday
  struct Case {
    const char* picture;
    const char* text;
  } cases[] = {
      {"MM'/'dd'/'yyyy", "03/07/2009"},
      {"MMMM d',' yyyy", "March 7, 2009"},
      {"dddd, MMM d yy", "Saturday, Mar 7 09"},
      {"ddd M/d/y", "Sat 3/7/9"},
      {"ddddd MMMMM yyyyy", "Saturday March 2009"},
      {"'It''s' d", "It's 7"},
      {"''d''", "'7'"},
      {"d 'of' MMMM, gg", "7 of March, A.D."},
      {"yyyy-MM-dd hh:mm", "2009-03-07 hh:mm"},  // time letters mean nothing in a date
      {"'unclosed", "unclosed"},
      {"", ""},
  };
  // Day letters: d and dd give the number, ddd the short name, dddd the full name, and five behave
  // like four. M letters, y letters and g letters work in the same way (y gives 9, yy 09). Inside
  // quotes, '' gives one quote; an unclosed quote runs to the end.
  for (const Case& c : cases) EXPECT_EQ(FormatDatePicture(c.picture, time), c.text) << c.picture;
}

TEST(DateText, TimePictures) {
  struct Case {
    std::tm time;
    const char* picture;
    const char* text;
  } cases[] = {
      {MakeTime(2009, 3, 7, 0, 5, 9, 6), "HH':'mm':'ss", "00:05:09"},
      {MakeTime(2009, 3, 7, 0, 5, 9, 6), "h:m:s tt", "12:5:9 AM"},
      {MakeTime(2009, 3, 7, 13, 45, 0, 6), "hh:mm t", "01:45 P"},
      {MakeTime(2009, 3, 7, 12, 0, 0, 6), "H 'h' tt", "12 h PM"},
      {MakeTime(2009, 3, 7, 23, 59, 59, 6), "HHH:mmm dd", "23:59 dd"},
  };
  // h is 12-hour, so hour 0 shows as 12 and hour 13 as 01. tt gives AM/PM and t gives its first
  // letter. Tripled letters act like doubled ones, and date letters such as dd stay literal.
  for (const Case& c : cases) EXPECT_EQ(FormatTimePicture(c.picture, c.time), c.text) << c.picture;
}

TEST(DateText, CurrentTimeAndDate) {
  // The clock's value varies, so only the shape is checked: the default time text has three
  // two-digit fields.
  EXPECT_TRUE(std::regex_match(FormatTimeText(kLocalClock), std::regex("\\d\\d:\\d\\d:\\d\\d")));
  EXPECT_TRUE(std::regex_match(GetTimeText(kSystemClock), std::regex("\\d\\d:\\d\\d:\\d\\d")));
  // GetTimeText is expected to give empty text for the value 2.
  EXPECT_EQ(GetTimeText(2), "");
  EXPECT_TRUE(std::regex_match(GetDateText(kLocalClock), std::regex("\\d\\d/\\d\\d/\\d{4}")));
  // An explicit picture replaces the default date form.
  EXPECT_TRUE(std::regex_match(GetDateText(kSystemClock, "yyyy"), std::regex("\\d{4}")));
}

class FileDatesTest : public test::SystemFixture {};

TEST_F(FileDatesTest, FileDatesInUtc) {
  std::string file = MakeFile("photo.jpg");
  // 2001-02-03 04:05:06 UTC written, 2002-12-31 23:59:59 UTC read.
  timespec times[2] = {{1041379199, 0}, {981173106, 0}};
  // times[0] is the access time and times[1] the modification time, as utimensat takes them.
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  // The default date picture renders the write time as MM/dd/yyyy.
  EXPECT_EQ(FormatFileDate(kFileWriteTime, file), "02/03/2001");
  EXPECT_EQ(FormatFileDate(kFileAccessTime, file, "yyyy-MM-dd HH"), "2002-12-31 HH");
  // Creation: the birth time where the file system keeps one, else the write time.
  std::optional<std::string> created = GetFileCreationDateText(file, "yyyy");
  ASSERT_TRUE(created.has_value());
  // A string comparison with a recent year accepts a birth time taken at the test run; the other
  // branch covers the fallback to the write year.
  EXPECT_TRUE(*created == "2001" || *created >= "2025") << *created;
  EXPECT_EQ(GetFileDateText(file, "yyyy"), *created);

  // A missing file gives nullopt from FormatFileDate but empty text from GetFileDateText.
  EXPECT_EQ(FormatFileDate(kFileWriteTime, Path("missing")), std::nullopt);
  EXPECT_EQ(GetFileDateText(Path("missing")), "");

  std::chrono::system_clock::time_point accessed;
  // GetFileAccessTime fills its out-parameter and returns false when the file is missing.
  ASSERT_TRUE(GetFileAccessTime(accessed, file));
  EXPECT_EQ(std::chrono::system_clock::to_time_t(accessed), 1041379199);
  EXPECT_FALSE(GetFileAccessTime(accessed, Path("missing")));
}

}  // namespace
}  // namespace glx
