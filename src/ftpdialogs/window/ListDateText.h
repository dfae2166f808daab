#pragma once
// The Modified column of the FTP dialog's lists: a date-time value
// (DateTimeValue.h) in the format the options dialog keeps, written with
// the old class library's format letters: yy yyyy, m mm mmm mmmm (month,
// or minutes right after an hour), d dd ddd dddd, h hh, n nn, s ss, and
// "am/pm" or "a/p" (any case) for a 12-hour clock; text in quotes is
// copied. An empty format gives the short date and the long time,
// "m/d/yyyy h:nn:ss AM/PM".

#include <string>
#include <string_view>

namespace glx::ftp {

inline constexpr char kDefaultListDateFormat[] = "mm/dd/yyyy  hh:nn AM/PM";

std::string FormatListDate(std::string_view format, double value);

}  // namespace glx::ftp
