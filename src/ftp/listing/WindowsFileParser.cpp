#include "ftp/listing/WindowsFileParser.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ftp/listing/DateTimeValue.h"
#include "platform/AsciiCase.h"
#include "platform/Blanks.h"

namespace glx::ftp {
namespace {

constexpr size_t kMinimumFields = 3;
// Two-digit years: 70 to 99 are the 1900s, the rest the 2000s.
constexpr int64_t kCenturyPivot = 70;

// The numbers of a text that separates them by sep; nothing unless there
// are exactly count of them.
std::optional<std::vector<int64_t>> Numbers(std::string_view text, char sep, size_t count) {
  std::vector<int64_t> numbers;
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find(sep, start), text.size());
    auto number = FTPFileParser::ParseNumber(text.substr(start, end - start), 9999);
    if (!number || numbers.size() == count) return std::nullopt;
    numbers.push_back(*number);
    start = end + 1;
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

// "MM-DD-YY" or "MM-DD-YYYY", and "hh:mm" on the 24-hour clock or with
// "AM" or "PM" straight after; 0 when either does not read.
double ParseWindowsDate(std::string_view date, std::string_view time) {
  auto mdy = Numbers(date, '-', 3);
  bool pm = false;
  bool twelveHour = time.size() > 2 && (EqualIgnoringAtoZ(time.substr(time.size() - 2), "AM") ||
                                        (pm = EqualIgnoringAtoZ(time.substr(time.size() - 2), "PM")));
  if (twelveHour) time.remove_suffix(2);
  auto hm = Numbers(time, ':', 2);
  if (!mdy || !hm) return 0;
  int64_t year = (*mdy)[2];
  if (date.size() - date.rfind('-') - 1 == 2) year += year < kCenturyPivot ? 2000 : 1900;
  int64_t hour = (*hm)[0];
  if (twelveHour) {
    if (hour < 1 || hour > 12) return 0;
    hour = hour % 12 + (pm ? 12 : 0);
  }
  return EncodeDateTime(static_cast<int>(year), static_cast<int>((*mdy)[0]), static_cast<int>((*mdy)[1]),
                        static_cast<int>(hour), static_cast<int>((*hm)[1]))
      .value_or(0);
}

}  // namespace

std::optional<FTPFile> WindowsFileParser::Parse(std::string_view line) {
  std::vector<ListingField> fields = Split(line);
  if (fields.size() < kMinimumFields)
    throw FtPFileException("Too few fields for a Windows listing in '" + std::string(line) + "'");
  FTPFile file;
  file.type = FtpSystemType::Windows;
  file.raw = std::string(line);
  file.directory = EqualIgnoringAtoZ(fields[2].text, kDirectoryMarker);
  if (!file.directory) file.size = ParseNumber(fields[2].text).value_or(0);
  file.date = ParseWindowsDate(fields[0].text, fields[1].text);
  file.name = std::string(TrimBlanks(line.substr(fields[2].End())));
  return file;
}

}  // namespace glx::ftp
