#pragma once
// Lines of the UNIX long listing:
//   drwxr-xr-x   2 owner group     4096 Jan 31 10:15 name
//   lrwxrwxrwx   1 root  root         7 Jan 31  2005 lib -> usr/lib
// The link count and the group may be missing. A date with a time of day
// but no year lies within the last year: the current year, or the one
// before when that would put it in the future. Month and day are read by
// position, whatever the system's locale says about date order.

#include <optional>
#include <string_view>

#include "ftp/listing/DateTimeValue.h"
#include "ftp/listing/FtpFileParser.h"

namespace glx::ftp {

class UnixFileParser : public FTPFileParser {
 public:
  explicit UnixFileParser(DateTimeClock now = LocalNow) : now_(now) {}

  std::optional<FTPFile> Parse(std::string_view line) override;

  // The line begins like a UNIX entry: "d", "l", "-" or "p" (exact case).
  static bool IsUnix(std::string_view line);

 private:
  // The date of the month, day and year-or-time fields. Throws when a year
  // form does not make a date; a time form that does not gives 0.
  double ParseDate(std::string_view month, std::string_view day, std::string_view yearOrTime) const;

  DateTimeClock now_;
};

}  // namespace glx::ftp
