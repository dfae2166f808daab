/*
 * Parses one UNIX long-listing line into an FTPFile. Split gives fields with their positions, and
 * the optional link count and group are settled by which fields start with a digit. ParseDate
 * turns the three date fields into a date-time value, and the name is cut from the raw line after
 * the last date field. A line that does not fit throws FtPFileException so the factory can try
 * another parser.
 */
#include "ftp/listing/UnixFileParser.h"

#include <cstdint>
#include <string>

#include "platform/Blanks.h"

namespace glx::ftp {
namespace {

constexpr size_t kMinimumFields = 8;
constexpr double kDaysPerYear = 365;

// "hh:mm" or "hh:mm:ss" as hour, minute and second; nothing otherwise.
struct TimeOfDay {
  int hour;
  int minute;
  int second;
};

// Called only with text that holds a colon; each part may be up to 99, and EncodeDateTime checks
// the real ranges. "10:15" gives 10, 15 and 0.
std::optional<TimeOfDay> ParseTimeOfDay(std::string_view text) {
  size_t colon = text.find(':');
  size_t second = text.find(':', colon + 1);
  auto hour = FTPFileParser::ParseNumber(text.substr(0, colon), 99);
  auto minute = FTPFileParser::ParseNumber(text.substr(colon + 1, second - colon - 1), 99);
  std::optional<int64_t> seconds = 0;
  if (second != std::string_view::npos) seconds = FTPFileParser::ParseNumber(text.substr(second + 1), 99);
  if (!hour || !minute || !seconds) return std::nullopt;
  return TimeOfDay{static_cast<int>(*hour), static_cast<int>(*minute), static_cast<int>(*seconds)};
}

}  // namespace

bool UnixFileParser::IsUnix(std::string_view line) {
  return !line.empty() && (line[0] == 'd' || line[0] == 'l' || line[0] == '-' || line[0] == 'p');
}

std::optional<FTPFile> UnixFileParser::Parse(std::string_view line) {
  // Lines such as "total 12" are no entry and are skipped without an error.
  if (!IsUnix(line)) return std::nullopt;
  std::vector<ListingField> fields = Split(line);
  if (fields.size() < kMinimumFields)
    throw FtPFileException("Unexpected number of fields in listing '" + std::string(line) +
                           "' - expected minimum " + std::to_string(kMinimumFields) + " fields but found " +
                           std::to_string(fields.size()) + " fields");

  FTPFile file;
  file.type = FtpSystemType::Unix;
  file.raw = std::string(line);
  file.permissions = std::string(fields[0].text);
  file.directory = fields[0].text[0] == 'd';
  file.link = fields[0].text[0] == 'l';

  size_t next = 1;
  // Stays 0 when the count field is missing or its digits exceed INT32_MAX.
  file.linkCount = 0;
  if (StartsWithDigit(fields[next].text))
    file.linkCount = static_cast<int32_t>(ParseNumber(fields[next++].text, INT32_MAX).value_or(0));
  file.owner = std::string(fields[next++].text);
  std::string_view group = fields[next++].text;
  std::string_view size;
  // With the group missing, the field read as group is the size: in "-rw-r--r-- 1 owner 1234 Jan
  // 31 10:15 x" the next field is "Jan", so 1234 becomes the size and the group stays empty.
  if (!StartsWithDigit(fields[next].text) && StartsWithDigit(group)) {
    size = group;
    group = {};
  } else {
    size = fields[next++].text;
  }
  file.group = std::string(group);
  auto bytes = ParseNumber(size);
  if (!bytes) throw FtPFileException("Failed to parse size: " + std::string(size));
  file.size = *bytes;

  // With at least eight fields, next is at most 5 here, so all three date fields exist.
  const ListingField& month = fields[next];
  const ListingField& day = fields[next + 1];
  const ListingField& yearOrTime = fields[next + 2];
  file.date = ParseDate(month.text, day.text, yearOrTime.text);

  // The name is everything after the date, found by the field's position so
  // that a name or owner repeating the date's text cannot shift it.
  std::string_view name = TrimBlanks(line.substr(yearOrTime.End()));
  if (file.link) {
    if (size_t arrow = name.find("->"); arrow != std::string_view::npos) {
      file.linkedName = std::string(name.substr(arrow + 2));
      name = TrimBlanks(name.substr(0, arrow));
    }
  }
  if (!name.empty() && name.back() == '/') name = TrimBlanks(name.substr(0, name.size() - 1));
  file.name = std::string(name);
  return file;
}

double UnixFileParser::ParseDate(std::string_view month, std::string_view day, std::string_view yearOrTime) const {
  int monthNumber = MonthNumber(month);
  auto dayNumber = ParseNumber(day, 99);
  if (yearOrTime.find(':') == std::string_view::npos) {
    auto year = ParseNumber(yearOrTime, 9999);
    std::optional<double> date;
    if (dayNumber && year) date = EncodeDateTime(static_cast<int>(*year), monthNumber, static_cast<int>(*dayNumber));
    if (!date)
      throw FtPFileException("Failed to parse date: " + std::string(month) + " " + std::string(day) + " " +
                             std::string(yearOrTime));
    return *date;
  }
  auto time = ParseTimeOfDay(yearOrTime);
  // A bad day or time is no error in this form; the entry keeps date 0.
  if (!dayNumber || !time) return 0;
  double now = now_();
  auto date = EncodeDateTime(DateTimeYear(now), monthNumber, static_cast<int>(*dayNumber), time->hour,
                             time->minute, time->second);
  if (!date) return 0;
  // A date after now belongs to last year: with now at 10 January 2023, "Dec 31 10:15" first gives
  // 31 December 2023, and 365 days less gives 31 December 2022.
  return *date > now ? *date - kDaysPerYear : *date;
}

}  // namespace glx::ftp
